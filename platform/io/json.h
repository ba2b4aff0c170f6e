// JSON: reading server replies and data assets, writing and reading plain records.
//
// Reading. `Json` is a read-only, cheaply copyable view into a parsed document (copies share
// the document, so values can be kept in lists). A lookup that fails gives a missing value
// that carries the reason and location; lookups on a missing value stay missing, so chains
// need one check at the end:
//
//   Json reply = Json::Parse(body);
//   Json link = reply["data"]["apps"][i]["app_link"];
//   if (!link) Log::Warning("App list: " + link.error());  // e.g. missing member "app_link"
//                                                          //   at data.apps[3]
//   std::string status = reply["status"].Text();             // 200 and "200" both give "200"
//
// Records. A record type gets two small functions found by argument-dependent lookup:
//
//   void ToJson(JsonWriter& w, const PuzzleItemData& d) {
//     w.Field("key", d.key).Field("position", d.position).Field("angle", d.angle);
//   }
//   void FromJson(JsonReader& r, PuzzleItemData& d) {
//     r.Field("key", d.key).Field("position", d.position).Field("angle", d.angle);
//   }
//   std::string text = WriteJson(item);            // {"key":"a","position":{"x":1,...},...}
//   PuzzleItemData back;
//   if (Status s = ReadJson(text, back); !s) ...   // a bad record: s.error() says why
//
// Fields may be bools, integers, floats, doubles, strings, Vector2/3, Quaternion, Color,
// other records, and std::vector / std::optional of any of those. Readers tolerate missing
// fields (and null ones): the field keeps its value. A field of the wrong type, a number out of
// range, or a record that is not an object makes the record bad.
//
// Numbers are written in their shortest exact form: whole values as digits (165, not 165.0),
// others as the shortest decimal that reads back to the same bits (a float 0.1f is written
// 0.1). NaN and infinities have no JSON form; they are written as null with a warning.
//
// Nothing here throws: parse errors, lookups and library exceptions all end as failures.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/result.h"

namespace platform {

class Json {
 public:
  // A missing value ("no value").
  Json();
  // Parses a whole document. Empty text, text that is not JSON, trailing garbage and nesting
  // deeper than kMaxDepth give a missing value whose Error says why.
  static Json Parse(std::string_view text);
  static constexpr int kMaxDepth = 200;

  // Present (not missing). A JSON null is present: test it with IsNull.
  explicit operator bool() const { return node_ != nullptr; }
  bool ok() const { return node_ != nullptr; }
  // Why the value is missing, with where ("" when present).
  const std::string& error() const { return error_; }
  // The location in the document, e.g. "data.apps[2].app_link" ("" for the root).
  const std::string& Where() const { return where_; }

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  // Member of an object, element of an array; missing (with a reason) otherwise.
  Json operator[](std::string_view member) const;
  Json operator[](const char* member) const { return (*this)[std::string_view(member)]; }
  Json operator[](const std::string& member) const { return (*this)[std::string_view(member)]; }
  template <std::integral I>
  Json operator[](I index) const {  // a negative index is missing
    if constexpr (std::is_signed_v<I>) {
      if (index < 0) return NegativeIndex(static_cast<long long>(index));
    }
    return Element(static_cast<std::size_t>(index));
  }
  bool Has(std::string_view member) const;

  // Elements of an array or members of an object; 0 for anything else.
  std::size_t Size() const;
  // The elements of an array (empty for anything else).
  std::vector<Json> Items() const;
  // Member names of an object in document order (empty for anything else).
  std::vector<std::string> Keys() const;

  // Typed reads: nothing when missing or of another type.
  std::optional<std::string> String() const;
  std::optional<bool> Bool() const;
  std::optional<double> Number() const;
  // A number that fits a float (any finite number, rounded to the nearest float).
  std::optional<float> Float() const;
  // A whole number, or a string holding one ("12", " -3 "); fractions and out-of-range values
  // give nothing.
  std::optional<long long> Int() const;

  // The "text form": a string as it is, a whole number as digits (200 -> "200", 200.0 too),
  // any other value as its JSON text (2.5, true, null, [1,2]); "" when missing.
  std::string Text() const;
  // Compact JSON text of the value; "" when missing.
  std::string Dump(int indent = -1) const;

 private:
  friend class JsonWriter;
  friend class JsonReader;
  std::shared_ptr<const nlohmann::ordered_json> root_;
  const nlohmann::ordered_json* node_ = nullptr;
  std::string where_;
  std::string error_;

  Json Child(const nlohmann::ordered_json* node, std::string where) const;
  Json Missing(std::string why) const;
  Json Element(std::size_t index) const;
  Json NegativeIndex(long long index) const;
};

class JsonWriter;
class JsonReader;

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Writable = requires(JsonWriter& w, const T& v) {
  ToJson(w, v);
};
template <class T>
concept Readable = requires(JsonReader& r, T& v) {
  FromJson(r, v);
};
}  // namespace json_detail

// Builds an object (or array) field by field; Dump gives the text.
class JsonWriter {
 public:
  JsonWriter();  // an empty object
  static JsonWriter Array();
  JsonWriter(const JsonWriter& other);
  JsonWriter(JsonWriter&& other) noexcept;
  JsonWriter& operator=(JsonWriter other) noexcept;
  ~JsonWriter();

  // Sets a member of an object (replacing one of the same name).
  template <class T>
  JsonWriter& Field(std::string_view name, const T& value) {
    Put(&name, value);
    return *this;
  }
  // Appends an element to an array.
  template <class T>
  JsonWriter& Push(const T& value) {
    Put(nullptr, value);
    return *this;
  }

  // The JSON text: compact by default, or indented by `indent` spaces. Invalid UTF-8 in strings
  // is written as U+FFFD.
  std::string Dump(int indent = -1) const;
  // The same value as a readable Json.
  Json Value() const;

  // A writer holding one value of any writable kind (what WriteJson dumps).
  template <class T>
  static JsonWriter Of(const T& value) {
    JsonWriter w(Blank{});
    w.Put(nullptr, value);
    return w;
  }

 private:
  struct Blank {};
  explicit JsonWriter(Blank);

  template <class T>
  void Put(const std::string_view* name, const T& value) {
    using json_detail::IsOptional;
    using json_detail::IsVector;
    if constexpr (std::is_same_v<T, bool>) {
      PutBool(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
      PutFloat(name, value);
    } else if constexpr (std::floating_point<T>) {
      PutDouble(name, static_cast<double>(value));
    } else if constexpr (std::signed_integral<T>) {
      PutInt(name, static_cast<long long>(value));
    } else if constexpr (std::unsigned_integral<T>) {
      PutUnsigned(name, static_cast<unsigned long long>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      PutString(name, std::string_view(value));
    } else if constexpr (std::is_same_v<T, JsonWriter>) {
      PutWriter(name, value);
    } else if constexpr (std::is_same_v<T, Json>) {
      PutJson(name, value);
    } else if constexpr (IsOptional<T>::value) {
      if (value) {
        Put(name, *value);
      } else if (!name) {
        PutNull(name);  // keep positions in arrays
      }
    } else if constexpr (IsVector<T>::value) {
      JsonWriter array = Array();
      for (const auto& element : value) array.Push(element);
      PutWriter(name, array);
    } else {
      static_assert(json_detail::Writable<T>, "declare ToJson(JsonWriter&, const T&) for T");
      JsonWriter object;
      ToJson(object, value);
      PutWriter(name, object);
    }
  }

  void PutNull(const std::string_view* name);
  void PutBool(const std::string_view* name, bool value);
  void PutInt(const std::string_view* name, long long value);
  void PutUnsigned(const std::string_view* name, unsigned long long value);
  void PutFloat(const std::string_view* name, float value);
  void PutDouble(const std::string_view* name, double value);
  void PutString(const std::string_view* name, std::string_view value);
  void PutWriter(const std::string_view* name, const JsonWriter& value);
  void PutJson(const std::string_view* name, const Json& value);

  std::unique_ptr<nlohmann::ordered_json> json_;
};

// Reads the fields of one record. The first bad field is kept as the Error; fields after it are
// left alone.
class JsonReader {
 public:
  explicit JsonReader(Json record);

  template <class T>
  JsonReader& Field(std::string_view name, T& out) {
    if (!error_.empty()) return *this;
    Json value = record_[name];
    if (!value || value.IsNull()) return *this;  // tolerated: keeps its value
    std::string why;
    if (!Read(value, out, why)) error_ = why;
    return *this;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const Json& Record() const { return record_; }
  // Marks the record bad from a custom check in FromJson (keeps an earlier error).
  void Fail(std::string why);

  // Reads any readable value; false with the reason in `why` when it is bad.
  template <class T>
  static bool Read(const Json& value, T& out, std::string& why) {
    using json_detail::IsOptional;
    using json_detail::IsVector;
    if constexpr (std::is_same_v<T, bool>) {
      return Scalar(value, out, why);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
      return Scalar(value, out, why);
    } else if constexpr (std::integral<T>) {
      long long whole = 0;
      if (!WholeNumber(value, whole, why)) return false;
      if (!std::in_range<T>(whole)) return Bad(value, "a whole number in range", why);
      out = static_cast<T>(whole);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return Scalar(value, out, why);
    } else if constexpr (IsOptional<T>::value) {
      if (value.IsNull()) {
        out.reset();
        return true;
      }
      typename T::value_type inner{};
      if (!Read(value, inner, why)) return false;
      out = std::move(inner);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!value.IsArray()) return Bad(value, "an array", why);
      T result;
      for (const Json& element : value.Items()) {
        typename T::value_type item{};
        if (!Read(element, item, why)) return false;
        result.push_back(std::move(item));
      }
      out = std::move(result);
      return true;
    } else {
      static_assert(json_detail::Readable<T>, "declare FromJson(JsonReader&, T&) for T");
      JsonReader reader(value);
      if (reader.ok()) FromJson(reader, out);
      if (!reader.ok()) why = reader.error();
      return reader.ok();
    }
  }

 private:
  static bool Scalar(const Json& v, bool& out, std::string& why);
  static bool Scalar(const Json& v, float& out, std::string& why);
  static bool Scalar(const Json& v, double& out, std::string& why);
  static bool Scalar(const Json& v, std::string& out, std::string& why);
  static bool WholeNumber(const Json& v, long long& out, std::string& why);
  static bool Bad(const Json& v, std::string_view expected, std::string& why);

  Json record_;
  std::string error_;
};

// The JSON text of a record, a list, or any writable value.
template <class T>
std::string WriteJson(const T& value, int indent = -1) {
  return JsonWriter::Of(value).Dump(indent);
}

// Reads `out` from a value or from text. Fails, saying why, when the text is not JSON or the
// value is bad; `out` may be partly filled then.
template <class T>
Status ReadJson(const Json& value, T& out) {
  if (!value) return Status::Fail(value.error());
  std::string why;
  if (!JsonReader::Read(value, out, why)) return Status::Fail(why);
  return {};
}
template <class T>
Status ReadJson(std::string_view text, T& out) {
  return ReadJson(Json::Parse(text), out);
}

// The good records of an array; each bad one is skipped with a warning naming `what` and the
// reason. Not an array: a warning and no records.
void WarnBadRecord(std::string_view what, const std::string& why);
template <class T>
std::vector<T> ReadRecords(const Json& array, std::string_view what) {
  std::vector<T> records;
  if (!array.IsArray()) {
    WarnBadRecord(what, array ? "not an array at " + array.Where() : array.error());
    return records;
  }
  for (const Json& element : array.Items()) {
    T record{};
    std::string why;
    if (JsonReader::Read(element, record, why)) {
      records.push_back(std::move(record));
    } else {
      WarnBadRecord(what, why);
    }
  }
  return records;
}

// The engine's value types as records: {"x":..,"y":..(,"z":..)}, {"x","y","z","w"},
// {"r","g","b","a"}.
void ToJson(JsonWriter& w, const Vector2& v);
void ToJson(JsonWriter& w, const Vector3& v);
void ToJson(JsonWriter& w, const Quaternion& q);
void ToJson(JsonWriter& w, const Color& c);
void FromJson(JsonReader& r, Vector2& v);
void FromJson(JsonReader& r, Vector3& v);
void FromJson(JsonReader& r, Quaternion& q);
void FromJson(JsonReader& r, Color& c);

}  // namespace platform
