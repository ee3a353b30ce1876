#pragma once
// A JSON value for the game's data files: null, bool, number (double), string,
// array, or object whose members keep the order they were written in.
// The reader is strict (RFC 8259): no comments, no trailing commas, UTF-8 text only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using ArrayType = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using ObjectType = std::vector<Member>;

    /// Nesting deeper than this is refused by the reader, so hostile input cannot
    /// exhaust the stack.
    static constexpr int kMaxDepth = 256;

    Json() = default;            // null
    Json(std::nullptr_t) {}      // NOLINT
    Json(bool v) : value_(v) {}  // NOLINT
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) Json(T v)
        : value_(static_cast<double>(v)) {}                   // NOLINT
    Json(const char* v) : value_(std::string(v ? v : "")) {}  // NOLINT
    Json(std::string_view v) : value_(std::string(v)) {}      // NOLINT
    Json(std::string v) : value_(std::move(v)) {}             // NOLINT
    Json(ArrayType v) : value_(std::move(v)) {}               // NOLINT
    Json(ObjectType v) : value_(std::move(v)) {}              // NOLINT

    static Json MakeArray() { return Json(ArrayType{}); }
    static Json MakeObject() { return Json(ObjectType{}); }

    /// Parses a whole document; anything but white space after the value is an error.
    /// On failure returns nothing and, when `error` is given, sets it to
    /// "line L, column C: what went wrong" (1-based; columns count code points).
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    /// Reads and parses a file (a UTF-8 byte order mark is skipped). Errors start
    /// with the path.
    static std::optional<Json> ParseFile(const std::string& path, std::string* error = nullptr);

    /// Compact text with no white space; parsing it gives back an equal value.
    /// Numbers that are not finite have no JSON form and are written as null.
    std::string Dump() const;

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    /// The value when it has that type, otherwise `def`.
    bool AsBool(bool def = false) const;
    double AsNumber(double def = 0.0) const;
    /// The number truncated toward zero when it is one and fits an int, otherwise `def`.
    int AsInt(int def = 0) const;
    /// The text of a string, otherwise an empty string.
    const std::string& AsString() const;

    /// Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    /// Array element; a shared null value when out of range or not an array.
    const Json& operator[](std::size_t index) const;
    /// Object member; a shared null value when missing or not an object.
    const Json& Get(std::string_view key) const;
    bool Has(std::string_view key) const;

    /// Member lookups with a default for a missing key or a value of another type.
    bool GetBool(std::string_view key, bool def) const { return Get(key).AsBool(def); }
    double GetNumber(std::string_view key, double def) const { return Get(key).AsNumber(def); }
    int GetInt(std::string_view key, int def) const { return Get(key).AsInt(def); }
    std::string GetString(std::string_view key, std::string_view def) const;

    /// Elements in order; empty for anything but an array.
    const ArrayType& Items() const;
    /// Members in the order they were written; empty for anything but an object.
    const ObjectType& Members() const;

    /// Appends to an array; a null value becomes an empty array first.
    /// Asserts when called on another type.
    void Push(Json value);
    /// Sets an object member, replacing an existing one in place; a null value becomes
    /// an empty object first. Asserts when called on another type.
    void Set(std::string_view key, Json value);

    friend bool operator==(const Json& a, const Json& b);

private:
    std::variant<std::nullptr_t, bool, double, std::string, ArrayType, ObjectType> value_;
};

}  // namespace Engine
