/*
 * Parses JSON text into a Json tree, writes a tree back as compact text, and gives lenient access
 * to its values. Parser is a recursive descent over one text: its methods share the cursor pos_,
 * return false on failure and leave pos_ where the error is, so Run can turn it into a line and
 * column. Accessors answer a wrong type or a missing entry with a default, an empty container or a
 * shared null, so lookups can be chained without checks. Push and Set build trees by hand, turning
 * a null into an array or object first.
 */
#include "engine/base/Json.h"

#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <unordered_set>

#include "engine/base/CharConv.h"
#include "engine/base/Files.h"

namespace Engine {
namespace {

// One null that lives as long as the program, so lookups that find nothing can return a reference
// too.
const Json& SharedNull() {
    static const Json value;
    return value;
}

// Objects this small are checked for duplicate keys by a plain scan.
constexpr std::size_t kSmallObject = 16;

// Needs a code point that is valid to encode; ParseEscape has turned surrogates away or joined
// them by then. 0xE9 becomes the two bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Good for one Run over one text. It holds a view, so the text must stay alive until Run returns.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Json> Run(std::string* error) {
        // Editors on Windows like to start files with a byte order mark.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        Json root;
        if (ParseValue(root, 0)) {
            SkipSpace();
            // Anything but white space behind the first value is an error, so "1 2" is refused as
            // a whole.
            if (pos_ >= text_.size()) return root;
            Fail("unexpected text after the document");
        }
        if (error != nullptr) *error = Location() + ": " + message_;
        return std::nullopt;
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(text_[pos_]); }

    // Returns false so that a caller can write `return Fail(...)`. Callers pass a false straight
    // up, which keeps the first message and its position.
    bool Fail(std::string message) {
        message_ = std::move(message);
        return false;
    }
    bool FailAt(std::size_t pos, std::string message) {
        pos_ = pos;
        return Fail(std::move(message));
    }

    // "line L, column C" of pos_; columns count code points, not bytes.
    std::string Location() const {
        // Counted from the start of the text on demand, so successful parsing pays nothing for
        // tracking lines.
        std::size_t line = 1;
        std::size_t column = 1;
        const std::size_t end = std::min(pos_, text_.size());
        for (std::size_t i = 0; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text_[i]);
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((c & 0xC0) != 0x80) {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    std::string Describe(unsigned char c) const {
        if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        char buf[8];
        const char* hex = "0123456789ABCDEF";
        buf[0] = '0';
        buf[1] = 'x';
        buf[2] = hex[c >> 4];
        buf[3] = hex[c & 0xF];
        return std::string("byte ") + std::string(buf, 4);
    }

    // `depth` is the number of containers already open. Strings, numbers and literals leave it
    // alone; an object or array is checked one level deeper.
    bool ParseValue(Json& out, int depth) {
        SkipSpace();
        if (AtEnd()) return Fail("unexpected end of input, expected a value");
        const unsigned char c = Peek();
        switch (c) {
            case '{': return ParseObject(out, depth + 1);
            case '[': return ParseArray(out, depth + 1);
            case '"': {
                std::string s;
                if (!ParseString(s)) return false;
                out = Json(std::move(s));
                return true;
            }
            case 't': return ParseLiteral("true", Json(true), out);
            case 'f': return ParseLiteral("false", Json(false), out);
            case 'n': return ParseLiteral("null", Json(), out);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
                return Fail("expected a value, found " + Describe(c));
        }
    }

    // Compares just the word's length. In "truex" the literal passes, and the caller then trips
    // over the 'x'.
    bool ParseLiteral(std::string_view word, Json value, Json& out) {
        if (text_.substr(pos_, word.size()) != word) return Fail("invalid literal");
        pos_ += word.size();
        out = std::move(value);
        return true;
    }

    bool CheckDepth(int depth) {
        // Each level of nesting takes several stack frames, so this limit keeps deeply nested
        // input from exhausting the stack.
        if (depth > Json::kMaxDepth) {
            return Fail("nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
        }
        return true;
    }

    bool ParseArray(Json& out, int depth) {
        if (!CheckDepth(depth)) return false;
        ++pos_;  // '['
        Json::ArrayType items;
        SkipSpace();
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            out = Json(std::move(items));
            return true;
        }
        for (;;) {
            // After a comma another value must follow, so "[1,]" fails here with ']' found where a
            // value was expected.
            Json item;
            if (!ParseValue(item, depth)) return false;
            items.push_back(std::move(item));
            SkipSpace();
            if (AtEnd()) return Fail("unexpected end of input, expected ',' or ']'");
            const unsigned char c = Peek();
            ++pos_;
            if (c == ']') break;
            // The cursor has already moved past the character, so the error steps back to point at
            // it.
            if (c != ',') return FailAt(pos_ - 1, "expected ',' or ']', found " + Describe(c));
        }
        out = Json(std::move(items));
        return true;
    }

    bool ParseObject(Json& out, int depth) {
        if (!CheckDepth(depth)) return false;
        ++pos_;  // '{'
        Json::ObjectType members;
        std::unordered_set<std::string> seen;  // only filled for large objects
        SkipSpace();
        if (!AtEnd() && Peek() == '}') {
            ++pos_;
            out = Json(std::move(members));
            return true;
        }
        for (;;) {
            SkipSpace();
            if (AtEnd()) return Fail("unexpected end of input, expected a member name");
            if (Peek() != '"') return Fail("expected a member name in double quotes");
            const std::size_t keyPos = pos_;
            std::string key;
            if (!ParseString(key)) return false;
            // A repeated key in a data file is almost always a copy-paste slip.
            bool duplicate = false;
            // The first 16 keys are compared one by one. The 17th copies those 16 into the set,
            // and from then on the insert both tests and records a key, so a large object does not
            // cost a full scan per member.
            if (members.size() < kSmallObject) {
                for (const auto& m : members)
                    duplicate = duplicate || m.first == key;
            } else {
                if (seen.empty()) {
                    for (const auto& m : members)
                        seen.insert(m.first);
                }
                duplicate = !seen.insert(key).second;
            }
            // Reported at the second occurrence of the key, not behind it.
            if (duplicate) return FailAt(keyPos, "duplicate member name \"" + key + "\"");
            SkipSpace();
            if (AtEnd()) return Fail("unexpected end of input, expected ':'");
            if (Peek() != ':') return Fail("expected ':' after the member name");
            ++pos_;
            Json value;
            if (!ParseValue(value, depth)) return false;
            members.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (AtEnd()) return Fail("unexpected end of input, expected ',' or '}'");
            const unsigned char c = Peek();
            ++pos_;
            if (c == '}') break;
            if (c != ',') return FailAt(pos_ - 1, "expected ',' or '}', found " + Describe(c));
        }
        out = Json(std::move(members));
        return true;
    }

    bool ReadHex4(std::uint32_t& value) {
        // Checked up front, so the loop can read four characters without testing for the end. A
        // character that is no hex digit leaves the cursor on itself.
        if (pos_ + 4 > text_.size()) return Fail("\\u needs four hex digits");
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text_[pos_];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return Fail("\\u needs four hex digits");
            }
            value = value * 16 + digit;
            ++pos_;
        }
        return true;
    }

    // Errors about the escape as a whole point back at the backslash through `start`; a bad hex
    // digit is reported where it stands.
    bool ParseEscape(std::string& out) {
        const std::size_t start = pos_;  // at the backslash
        ++pos_;
        if (AtEnd()) return Fail("unexpected end of input in an escape");
        const char c = text_[pos_++];
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default:
                return FailAt(start,
                              "invalid escape " + Describe(static_cast<unsigned char>(c)) + " in string");
        }
        std::uint32_t cp = 0;
        if (!ReadHex4(cp)) return false;
        // A low half may come only second in a pair, so meeting one here means that its high half
        // is missing.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return FailAt(start, "unpaired low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // Characters beyond the first plane come as a high and low surrogate pair.
            if (text_.substr(pos_, 2) != "\\u") return FailAt(start, "unpaired high surrogate");
            pos_ += 2;
            std::uint32_t low = 0;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return FailAt(start, "unpaired high surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
        return true;
    }

    // Copies one UTF-8 encoded character, refusing overlong forms, surrogates and
    // values past U+10FFFF.
    bool CopyUtf8(std::string& out) {
        const unsigned char lead = Peek();
        std::size_t length = 0;
        std::uint32_t cp = 0;
        // The lead byte sets the length. C0 and C1 could only start overlong forms, and F5 and up
        // lie past U+10FFFF, so they fall to the error branch along with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return Fail("invalid UTF-8 in string");
        }
        if (pos_ + length > text_.size()) return Fail("invalid UTF-8 in string");
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text_[pos_ + k]);
            if ((c & 0xC0) != 0x80) return Fail("invalid UTF-8 in string");
            // Six payload bits per byte: E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        // A three-byte form must need its length, so E0 80 80, which decodes to 0, is refused; the
        // same goes for four bytes below 0x10000.
        if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            return Fail("invalid UTF-8 in string");
        }
        out.append(text_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // Expects the cursor on the opening quote, which both callers have checked, and appends to
    // `out`, so they pass an empty string.
    bool ParseString(std::string& out) {
        const std::size_t start = pos_;
        ++pos_;  // opening quote
        for (;;) {
            // Points at the opening quote, as the end of the text would say little about which
            // string was left open.
            if (AtEnd()) return FailAt(start, "unterminated string");
            const unsigned char c = Peek();
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ParseEscape(out)) return false;
            } else if (c < 0x20) {
                return Fail("control character " + Describe(c) + " in string; escape it");
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            } else if (!CopyUtf8(out)) {
                return false;
            }
        }
    }

    // Walks the number by JSON's own grammar before converting it, since FromChars is more
    // generous and also reads inf and nan. The walk settles where the number ends, and the
    // conversion must stop at that same place.
    bool ParseNumber(Json& out) {
        const std::size_t start = pos_;
        auto digit = [&]() { return !AtEnd() && Peek() >= '0' && Peek() <= '9'; };
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++pos_;
        }
        // Decimal magnitude, to tell overflow from underflow if the value is out of range.
        long magnitude = 0;
        bool seenNonZero = false;
        if (!digit()) return FailAt(start, "invalid number");
        if (Peek() == '0') {
            ++pos_;
            // A zero must stand alone before the point, so "0.5" passes and "012" does not.
            if (digit()) return FailAt(start, "invalid number: leading zero");
        } else {
            seenNonZero = true;
            while (digit()) {
                ++magnitude;
                ++pos_;
            }
        }
        if (!AtEnd() && Peek() == '.') {
            ++pos_;
            if (!digit()) return FailAt(start, "invalid number: expected a digit after '.'");
            while (digit()) {
                // Zeros between the point and the first non-zero digit each lower the magnitude.
                // Digits after that do not change it.
                if (!seenNonZero) {
                    if (Peek() == '0') {
                        --magnitude;
                    } else {
                        seenNonZero = true;
                    }
                }
                ++pos_;
            }
        }
        if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
            ++pos_;
            bool negativeExponent = false;
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
                negativeExponent = Peek() == '-';
                ++pos_;
            }
            if (!digit()) return FailAt(start, "invalid number: expected a digit in the exponent");
            long exponent = 0;
            while (digit()) {
                // The cap keeps a long exponent from overflowing and is still far beyond the range
                // of a double.
                exponent = std::min(exponent * 10 + (Peek() - '0'), 1000000L);
                ++pos_;
            }
            magnitude += negativeExponent ? -exponent : exponent;
        }
        double value = 0.0;
        const auto res = FromChars(text_.data() + start, text_.data() + pos_, value);
        if (res.ec == std::errc::result_out_of_range) {
            // "1e400" has magnitude 401 and is refused, while "1e-400" has -399 and becomes zero.
            // FromChars leaves `value` alone in both cases, so the zero is set here, with the sign
            // kept.
            if (seenNonZero && magnitude > 0) return FailAt(start, "number out of range");
            value = negative ? -0.0 : 0.0;  // too small to represent: it is zero
        } else if (res.ec != std::errc() || res.ptr != text_.data() + pos_) {
            return FailAt(start, "invalid number");
        }
        out = Json(value);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string message_;
};

void DumpString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;  // UTF-8 goes through as it is
                }
        }
    }
    out += '"';
}

// Writes without any white space and in stored order, calling itself for nested values.
void DumpValue(std::string& out, const Json& v) {
    switch (v.GetType()) {
        case Json::Type::Null: out += "null"; break;
        case Json::Type::Bool: out += v.AsBool() ? "true" : "false"; break;
        case Json::Type::Number: {
            const double d = v.AsNumber();
            // JSON has no spelling for infinity or NaN, so such a number is written as null and
            // reads back as null, not as a number.
            if (!std::isfinite(d)) {
                out += "null";
                break;
            }
            // The shortest form of a double takes at most 24 characters, as in
            // "-2.2250738585072014e-308", so the result code is not looked at.
            char buf[32];
            const auto res = ToChars(buf, buf + sizeof buf, d);
            out.append(buf, res.ptr);
            break;
        }
        case Json::Type::String: DumpString(out, v.AsString()); break;
        case Json::Type::Array: {
            out += '[';
            bool first = true;
            for (const Json& item : v.Items()) {
                if (!first) out += ',';
                first = false;
                DumpValue(out, item);
            }
            out += ']';
            break;
        }
        case Json::Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : v.Members()) {
                if (!first) out += ',';
                first = false;
                DumpString(out, key);
                out += ':';
                DumpValue(out, value);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) { return Parser(text).Run(error); }

std::optional<Json> Json::ParseFile(const std::string& path, std::string* error) {
    // Read without streams: a folder or FIFO under the name must be an error, not a throw or a hang.
    std::string text;
    std::string reason;
    const FileRead read = ReadWholeFile(path, text, reason);
    if (read != FileRead::Ok) {
        if (error != nullptr) {
            *error = path + (read == FileRead::Missing ? ": cannot open the file"
                                                       : ": cannot read the file (" + reason + ")");
        }
        return std::nullopt;
    }
    // Parsed with a local message so that the path can be put in front of the position. The
    // caller's `error` is written on failure only, and may be null.
    std::string parseError;
    auto result = Parse(text, &parseError);
    if (!result && error != nullptr) *error = path + ": " + parseError;
    return result;
}

std::string Json::Dump() const {
    std::string out;
    DumpValue(out, *this);
    return out;
}

// No conversion between types takes place: a number or a string gives `def`, even 1 or "true".
bool Json::AsBool(bool def) const {
    const bool* v = std::get_if<bool>(&value_);
    return v != nullptr ? *v : def;
}

double Json::AsNumber(double def) const {
    const double* v = std::get_if<double>(&value_);
    return v != nullptr ? *v : def;
}

int Json::AsInt(int def) const {
    const double* v = std::get_if<double>(&value_);
    if (v == nullptr || !std::isfinite(*v)) return def;
    // Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested
    // before the cast, because casting a double that does not fit an int is undefined; 2147483648
    // therefore gives `def`.
    const double t = std::trunc(*v);
    if (t < static_cast<double>(INT_MIN) || t > static_cast<double>(INT_MAX)) return def;
    return static_cast<int>(t);
}

// Hands out a reference to the stored string, or to a static empty one for other types, so no copy
// is made and the result must not outlive this value.
const std::string& Json::AsString() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v != nullptr ? *v : empty;
}

// Counts items or members. Other types give 0, a string included, whatever its length.
std::size_t Json::Size() const {
    if (const auto* a = std::get_if<ArrayType>(&value_)) return a->size();
    if (const auto* o = std::get_if<ObjectType>(&value_)) return o->size();
    return 0;
}

// An index past the end gives null, as does a value that is not an array, so a chain of lookups
// simply ends in null.
const Json& Json::operator[](std::size_t index) const {
    const auto* a = std::get_if<ArrayType>(&value_);
    return a != nullptr && index < a->size() ? (*a)[index] : SharedNull();
}

// A linear scan over the members. A missing key and a key stored with null look the same here; Has
// tells them apart.
const Json& Json::Get(std::string_view key) const {
    if (const auto* o = std::get_if<ObjectType>(&value_)) {
        for (const auto& m : *o) {
            if (m.first == key) return m.second;
        }
    }
    return SharedNull();
}

bool Json::Has(std::string_view key) const {
    if (const auto* o = std::get_if<ObjectType>(&value_)) {
        for (const auto& m : *o) {
            if (m.first == key) return true;
        }
    }
    return false;
}

std::string Json::GetString(std::string_view key, std::string_view def) const {
    const Json& v = Get(key);
    // The default also stands in for a member of another type, so a number under `key` is not
    // turned into text.
    return v.IsString() ? v.AsString() : std::string(def);
}

const Json::ArrayType& Json::Items() const {
    static const ArrayType empty;
    const auto* a = std::get_if<ArrayType>(&value_);
    return a != nullptr ? *a : empty;
}

const Json::ObjectType& Json::Members() const {
    static const ObjectType empty;
    const auto* o = std::get_if<ObjectType>(&value_);
    return o != nullptr ? *o : empty;
}

// A null value becomes an empty array first, so a default-built Json can be filled directly. Any
// other type trips the assert; in a build without asserts the item is dropped and the value stays
// as it was.
void Json::Push(Json value) {
    if (IsNull()) value_ = ArrayType{};
    auto* a = std::get_if<ArrayType>(&value_);
    assert(a != nullptr && "Json::Push needs an array (or null); build one with Json::MakeArray()");
    if (a != nullptr) a->push_back(std::move(value));
}

void Json::Set(std::string_view key, Json value) {
    if (IsNull()) value_ = ObjectType{};
    auto* o = std::get_if<ObjectType>(&value_);
    assert(o != nullptr && "Json::Set needs an object (or null); build one with Json::MakeObject()");
    if (o == nullptr) return;
    // An existing key gets its new value in place, so it keeps its position in the output and keys
    // set this way stay unique. A new key goes to the end.
    for (auto& m : *o) {
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    }
    o->emplace_back(std::string(key), std::move(value));
}

// Compares type and content through the whole tree. Numbers compare as doubles, so 0.0 equals
// -0.0, and a NaN makes two trees unequal.
bool operator==(const Json& a, const Json& b) { return a.value_ == b.value_; }

}  // namespace Engine
