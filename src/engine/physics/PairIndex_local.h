#pragma once
// The physics world's index of touching collider pairs, apart from Box2D so that
// it can be tested on its own.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::PhysicsDetail {

/// Two colliders in contact, whatever number of their fixtures touch.
struct PairKey {
    std::uint64_t Low = 0;
    std::uint64_t High = 0;
    bool Trigger = false;
    bool operator==(const PairKey&) const = default;
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const noexcept {
        // Ids are small consecutive numbers and the table uses the low bits: mix well
        // (the splitmix64 finaliser) so that neighbouring pairs do not pile up.
        std::uint64_t h = k.Low * 0x9E3779B97F4A7C15ull + k.High + (k.Trigger ? 1 : 0);
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 31;
        return static_cast<std::size_t>(h);
    }
};

// An index from a collider pair to a position in a pair list: open addressing in a
// flat table, so clearing and refilling it every step allocates nothing once it has
// grown to the size of the pile. Clearing is a new generation: slots written in an
// older one count as empty, so it costs nothing however large the table grew.
class PairIndex {
public:
    void clear() {
        size_ = 0;
        tombs_ = 0;
        if (++generation_ == 0) {  // wrapped: really empty the slots once
            for (Slot& s : slots_)
                s.Generation = 0;
            generation_ = 1;
        }
    }
    /// The position stored for `key`, or nullptr.
    const std::size_t* find(const PairKey& key) const {
        const Slot* s = Find(key);
        return s != nullptr ? &s->Value : nullptr;
    }
    /// Adds `key` at `value`; false, changing nothing, when the key is already there.
    bool insert(const PairKey& key, std::size_t value) {
        if ((size_ + tombs_ + 1) * 2 > slots_.size()) Grow();
        // The load factor leaves an empty slot, which ends the probe; the key goes into
        // the first erased slot on the way, if any.
        constexpr std::size_t kNone = ~std::size_t{0};
        std::size_t at = kNone;
        for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            const State state = StateOf(slots_[i]);
            if (state == kFull && slots_[i].Key == key) return false;
            if (state != kFull && at == kNone) at = i;
            if (state == kEmpty) break;
        }
        if (StateOf(slots_[at]) == kTomb) --tombs_;
        slots_[at] = Slot{key, value, generation_, kFull};
        ++size_;
        return true;
    }
    void erase(const PairKey& key) {
        if (Slot* s = const_cast<Slot*>(Find(key))) {
            s->State = kTomb;
            --size_;
            ++tombs_;
        }
    }
    void Swap(PairIndex& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(size_, other.size_);
        std::swap(tombs_, other.tombs_);
        std::swap(generation_, other.generation_);
    }

private:
    enum State : unsigned char { kEmpty, kFull, kTomb };
    struct Slot {
        PairKey Key;
        std::size_t Value = 0;
        unsigned Generation = 0;
        Engine::PhysicsDetail::PairIndex::State State = kEmpty;
    };

    State StateOf(const Slot& s) const { return s.Generation == generation_ ? s.State : kEmpty; }
    std::size_t Home(const PairKey& key) const { return PairKeyHash{}(key) & (slots_.size() - 1); }

    const Slot* Find(const PairKey& key) const {
        if (slots_.empty()) return nullptr;
        std::size_t i = Home(key);
        for (std::size_t probes = 0; probes < slots_.size(); ++probes) {
            const Slot& s = slots_[i];
            const State state = StateOf(s);
            if (state == kEmpty) return nullptr;
            if (state == kFull && s.Key == key) return &s;
            i = (i + 1) & (slots_.size() - 1);
        }
        return nullptr;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const unsigned oldGeneration = generation_;
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        size_ = 0;
        tombs_ = 0;
        generation_ = 1;
        for (const Slot& s : old) {
            if (s.Generation == oldGeneration && s.State == kFull) insert(s.Key, s.Value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t tombs_ = 0;
    unsigned generation_ = 1;
};

}  // namespace Engine::PhysicsDetail
