/*
 * Parses JSON text into read-only trees and prints trees back as text, on top of nlohmann's
 * ordered_json, which keeps members in document order. A parsed root and the values looked up from
 * it share ownership of one tree and point at nodes inside it; a failed lookup has no node, only a
 * reason that later lookups pass along. A writer owns a tree of its own, filled by the Put methods
 * through Store, and both sides print through DumpNode and Serialize. The reader builds on the
 * optional typed reads and keeps the first failure as its error, with an empty error meaning
 * success.
 */
#include "platform/io/json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/log.h"

namespace platform {

using Node = nlohmann::ordered_json;

namespace {

// Whole numbers below these are written as plain digits (165, not 165.0 or 1.65e+02); larger
// ones in the shortest decimal form, which is shorter for them.
constexpr double kWholeDouble = 1e15;
constexpr float kWholeFloat = 16777216.0f;  // 2^24: every float below it with no fraction

std::string Location(const std::string& where) { return where.empty() ? "the top" : where; }

// Takes a null pointer too, so a message can be built for a missing value without a check by the
// caller.
const char* KindName(const Node* n) {
  if (!n) return "nothing";
  switch (n->type()) {
    case Node::value_t::null:
      return "null";
    case Node::value_t::boolean:
      return "a bool";
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
    case Node::value_t::number_float:
      return "a number";
    case Node::value_t::string:
      return "a string";
    case Node::value_t::array:
      return "an array";
    case Node::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// A JSON string literal, escapes and all; invalid UTF-8 becomes U+FFFD instead of throwing.
void AppendString(const std::string& text, std::string& out) {
  out += Node(text).dump(-1, ' ', false, Node::error_handler_t::replace);
}

// Numbers in their shortest exact form (std::to_chars guarantees the shortest text that reads
// back to the same double, which the library's own printer does not always find).
void AppendDouble(double d, std::string& out) {
  // std::to_chars would print "inf" or "nan" here, which no JSON parser has to accept.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  if (d == 0) {
    out += std::signbit(d) ? "-0.0" : "0.0";  // "-0" would read back as the integer 0
    return;
  }
  // The longest shortest form of a double has 24 characters, so 32 are enough; if the conversion
  // did fail, the empty range below appends nothing. Whichever notation is shorter wins: 165.0
  // gives "165", 100000.0 gives "1e+05".
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, d);
  out.append(text, ec == std::errc{} ? end : text);
}

// Appends `n` to `out`, calling itself for nested values; `level` is the depth of `n`, so its
// children are indented one step more and its closing bracket lines up with `level`. With indent
// 2, {"a":[1]} puts "a" after 2 spaces, 1 after 4, ] after 2 and } after none. The recursion goes
// as deep as the tree, which kMaxDepth bounds for parsed documents.
void Serialize(const Node& n, int indent, int level, std::string& out) {
  auto newline = [&](int depth) {
    // Only a negative indent means compact; 0 still breaks lines, with no spaces in front.
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
  };
  switch (n.type()) {
    case Node::value_t::object: {
      if (n.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, value] : n.items()) {
        if (!first) out += ',';
        first = false;
        newline(level + 1);
        AppendString(key, out);
        out += indent < 0 ? ":" : ": ";
        Serialize(value, indent, level + 1, out);
      }
      newline(level);
      out += '}';
      return;
    }
    case Node::value_t::array: {
      if (n.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      for (std::size_t i = 0; i < n.size(); ++i) {
        if (i) out += ',';
        newline(level + 1);
        Serialize(n[i], indent, level + 1, out);
      }
      newline(level);
      out += ']';
      return;
    }
    case Node::value_t::string:
      AppendString(n.get_ref<const std::string&>(), out);
      return;
    case Node::value_t::boolean:
      out += n.get<bool>() ? "true" : "false";
      return;
    case Node::value_t::number_integer:
      out += std::to_string(n.get<std::int64_t>());
      return;
    case Node::value_t::number_unsigned:
      out += std::to_string(n.get<std::uint64_t>());
      return;
    case Node::value_t::number_float:
      AppendDouble(n.get<double>(), out);
      return;
    default:
      out += "null";
      return;
  }
}

// A failure gives "", which is no JSON text, and drops whatever had been written so far.
std::string DumpNode(const Node& n, int indent) {
  std::string out;
  try {
    Serialize(n, indent, 0, out);
  } catch (const std::exception& e) {  // only bad_alloc can get here
    Log::Error(std::string("JSON: cannot write a value: ") + e.what());
    return {};
  }
  return out;
}

// `limit` is exclusive and applies to both signs: with the default, 165.0 passes while 2.5 and
// 1e15 do not. Callers pick a limit at or below the range of the type they cast to. -0.0 counts as
// whole, so writers that must keep its sign test for it separately.
bool IsWhole(double d, double limit = kWholeDouble) {
  return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < limit;
}

// True when arrays and objects open more than `limit` levels deep somewhere in the text
// (brackets inside strings do not count).
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that the quote in \" does not end the string and let
        // later brackets in it be counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 200, the 200th open bracket passes and the 201st stops the scan. Brackets
      // are not matched by kind here; the parser rejects a mismatch afterwards.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

// ---- Json ----

Json::Json() : error_("no value") {}

// The result starts out as a missing value and gets its node only once parsing has succeeded, so
// each early return needs to set nothing but the reason.
Json Json::Parse(std::string_view text) {
  Json result;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    result.error_ = "empty text";
    return result;
  }
  // Checked before parsing, the same way for arrays and objects (the library's callback
  // depths differ between the two).
  if (NestsDeeperThan(text, kMaxDepth)) {
    result.error_ = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return result;
  }
  try {
    auto root = std::make_shared<Node>(Node::parse(text.begin(), text.end()));
    result.root_ = std::move(root);
    // The tree stays at one heap address, so this pointer remains valid in copies of the Json as
    // long as they hold root_.
    result.node_ = result.root_.get();
    result.error_.clear();
  } catch (const std::exception& e) {  // parse errors, and bad_alloc on absurd input
    result.error_ = std::string("not JSON: ") + e.what();
  }
  return result;
}

// `node` must lie in the tree that root_ owns. Sharing root_ lets a child outlive the value it was
// looked up from.
Json Json::Child(const Node* node, std::string where) const {
  Json child;
  child.root_ = root_;
  child.node_ = node;
  child.where_ = std::move(where);
  child.error_.clear();
  return child;
}

// Leaves root_ unset, so a missing value does not keep the document alive. Its location is that of
// the value that was searched: when "app_link" is absent from data.apps[3], Where gives
// "data.apps[3]".
Json Json::Missing(std::string why) const {
  Json missing;
  missing.where_ = where_;
  missing.error_ = std::move(why);
  return missing;
}

bool Json::IsNull() const { return node_ && node_->is_null(); }
bool Json::IsBool() const { return node_ && node_->is_boolean(); }
bool Json::IsNumber() const { return node_ && node_->is_number(); }
bool Json::IsString() const { return node_ && node_->is_string(); }
bool Json::IsArray() const { return node_ && node_->is_array(); }
bool Json::IsObject() const { return node_ && node_->is_object(); }

// Extends the location as it descends: "apps" under "data" becomes "data.apps". A member that
// holds null is found and present; only an absent one is missing.
Json Json::operator[](std::string_view member) const {
  if (!node_) return *this;  // keeps the first failure
  std::string where = where_.empty() ? std::string(member) : where_ + "." + std::string(member);
  if (!node_->is_object())
    return Missing("no member \"" + std::string(member) + "\": " + KindName(node_) + " at " +
                   Location(where_) + ", not an object");
  auto it = node_->find(std::string(member));
  if (it == node_->end())
    return Missing("missing member \"" + std::string(member) + "\" at " + Location(where_));
  return Child(&*it, std::move(where));
}

Json Json::Element(std::size_t index) const {
  if (!node_) return *this;
  std::string where = where_ + "[" + std::to_string(index) + "]";
  if (!node_->is_array())
    return Missing("no element [" + std::to_string(index) + "]: " + KindName(node_) + " at " +
                   Location(where_) + ", not an array");
  // The library does not check the bounds of a const array access, so the index has to be checked
  // before the access below.
  if (index >= node_->size())
    return Missing("index " + std::to_string(index) + " out of range (" +
                   std::to_string(node_->size()) + " elements) at " + Location(where_));
  return Child(&(*node_)[index], std::move(where));
}

// Kept apart from Element because the cast to std::size_t would turn -1 into 18446744073709551615
// and report that instead.
Json Json::NegativeIndex(long long index) const {
  if (!node_) return *this;
  return Missing("negative index " + std::to_string(index) + " at " + Location(where_));
}

// True for a member whose value is null as well.
bool Json::Has(std::string_view member) const {
  return node_ && node_->is_object() && node_->contains(std::string(member));
}

std::size_t Json::Size() const {
  // The type test is needed because the library reports a size of 1 for strings, numbers and
  // bools.
  return node_ && (node_->is_array() || node_->is_object()) ? node_->size() : 0;
}

std::vector<Json> Json::Items() const {
  std::vector<Json> items;
  if (!IsArray()) return items;
  items.reserve(node_->size());
  for (std::size_t i = 0; i < node_->size(); ++i)
    items.push_back(Child(&(*node_)[i], where_ + "[" + std::to_string(i) + "]"));
  return items;
}

std::vector<std::string> Json::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  for (const auto& [key, value] : node_->items()) keys.push_back(key);
  return keys;
}

// Strict about the type: the number 200 gives nothing here, while Text gives "200".
std::optional<std::string> Json::String() const {
  if (!IsString()) return std::nullopt;
  return node_->get_ref<const std::string&>();
}

std::optional<bool> Json::Bool() const {
  if (!IsBool()) return std::nullopt;
  return node_->get<bool>();
}

// Integers are converted too; beyond 2^53 the nearest double may differ from the integer in the
// document.
std::optional<double> Json::Number() const {
  if (!IsNumber()) return std::nullopt;
  return node_->get<double>();
}

std::optional<float> Json::Float() const {
  // Anything below FLT_MAX plus half a step rounds to a finite float ("3.4028235e+38" is a
  // little above FLT_MAX as a double, yet it is how FLT_MAX is written).
  constexpr double kFloatLimit = 0x1.ffffffp+127;
  auto d = Number();
  // The limit itself lies halfway to the next step and would round to infinity, hence the strict
  // comparison; 3.5e38 gives nothing. Written as a negated `<`, the test turns down NaN as well.
  if (!d || !(std::fabs(*d) < kFloatLimit)) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<long long> Json::Int() const {
  if (!node_) return std::nullopt;
  // The library's is_number_integer is true for unsigned values too, and its parser stores 12 as
  // unsigned and -3 as signed, so the two have to be told apart.
  if (node_->is_number_integer() && !node_->is_number_unsigned()) return node_->get<long long>();
  if (node_->is_number_unsigned()) {
    auto u = node_->get<unsigned long long>();
    // Without this check 9223372036854775808 would come out of the cast as a negative number.
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
      return std::nullopt;
    return static_cast<long long>(u);
  }
  if (node_->is_number_float()) {
    double d = node_->get<double>();
    // The limit is 2^63, one more than the largest long long. Every whole double below it converts
    // exactly, whereas casting a larger one is undefined.
    if (!IsWhole(d, 9223372036854775808.0)) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (node_->is_string()) {
    std::string_view s = node_->get_ref<const std::string&>();
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // std::from_chars skips no leading blanks, so they are cut off first: " -3 " becomes "-3".
    // Only spaces and tabs are trimmed.
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    long long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be used up: "12abc" stops at the a and "2.0" at the point, and both
    // give nothing. A leading plus sign and values out of range fail as well.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::string Json::Text() const {
  if (!node_) return {};
  if (node_->is_string()) return node_->get_ref<const std::string&>();
  if (node_->is_number_float()) {
    double d = node_->get<double>();
    // Without this, 100000.0 would come out as "1e+05". Digits are used below 1e15, and -0.0
    // becomes "0".
    if (IsWhole(d)) return std::to_string(static_cast<long long>(d));
  }
  return DumpNode(*node_, -1);
}

std::string Json::Dump(int indent) const { return node_ ? DumpNode(*node_, indent) : ""; }

// ---- JsonWriter ----

JsonWriter::JsonWriter() : json_(std::make_unique<Node>(Node::object())) {}
// A blank writer holds null, which Store replaces with the first value pushed. Of depends on this
// to hold a bare number or string as well as a record.
JsonWriter::JsonWriter(Blank) : json_(std::make_unique<Node>()) {}
JsonWriter JsonWriter::Array() {
  JsonWriter w(Blank{});
  *w.json_ = Node::array();
  return w;
}
JsonWriter::JsonWriter(const JsonWriter& other) : json_(std::make_unique<Node>(*other.json_)) {}
// The source is left with a new null node rather than an empty pointer, because the other methods
// dereference json_ without a check.
JsonWriter::JsonWriter(JsonWriter&& other) noexcept
    : json_(std::exchange(other.json_, std::make_unique<Node>())) {}
// Taking `other` by value makes the copy or move before anything changes here; the swap then hands
// the old tree to the parameter, which frees it. Self-assignment works for the same reason.
JsonWriter& JsonWriter::operator=(JsonWriter other) noexcept {
  std::swap(json_, other.json_);
  return *this;
}
// Defined here because the header only forward-declares the node type, and std::unique_ptr needs
// the full type to delete it.
JsonWriter::~JsonWriter() = default;

std::string JsonWriter::Dump(int indent) const { return DumpNode(*json_, indent); }

// Copies the tree, so fields set on the writer later do not show up in the returned value.
Json JsonWriter::Value() const {
  Json j;
  j.root_ = std::make_shared<Node>(*json_);
  j.node_ = j.root_.get();
  j.error_.clear();
  return j;
}

namespace {
// Stores `value` as the member `name`, as the next array element (name null), or as the whole
// value of a blank writer. Misuse (a field on an array) is logged, never thrown.
void Store(Node& target, const std::string_view* name, Node value) {
  if (name) {
    if (target.is_object()) {
      // A member that already exists gets the new value but keeps its place in the order.
      target[std::string(*name)] = std::move(value);
    } else {
      Log::Error("JSON: field \"" + std::string(*name) + "\" set on a value that is no object");
    }
  } else if (target.is_array()) {
    target.push_back(std::move(value));
  } else if (target.is_null()) {
    // After this the target takes another push only if the stored value is itself an array or
    // null.
    target = std::move(value);
  } else {
    Log::Error("JSON: element pushed onto a value that is no array");
  }
}

void WarnNotFinite(const std::string_view* name) {
  Log::Warning("JSON: " + (name ? "field \"" + std::string(*name) + "\"" : std::string("element")) +
               " is not a finite number; written as null");
}
}  // namespace

void JsonWriter::PutNull(const std::string_view* name) { Store(*json_, name, nullptr); }
void JsonWriter::PutBool(const std::string_view* name, bool value) { Store(*json_, name, value); }
void JsonWriter::PutInt(const std::string_view* name, long long value) {
  Store(*json_, name, value);
}
// Separate from PutInt so that values above the long long range stay positive.
void JsonWriter::PutUnsigned(const std::string_view* name, unsigned long long value) {
  Store(*json_, name, value);
}

void JsonWriter::PutDouble(const std::string_view* name, double value) {
  if (!std::isfinite(value)) {
    WarnNotFinite(name);
    return PutNull(name);
  }
  // Whole values as digits (165, not 165.0); -0.0 keeps its sign as a float.
  if (IsWhole(value) && !(value == 0 && std::signbit(value)))
    return PutInt(name, static_cast<long long>(value));
  // Fractions, -0.0 and whole values from 1e15 up stay floats, and AppendDouble chooses their text
  // when the tree is dumped: 1e15 becomes "1e+15".
  Store(*json_, name, value);
}

void JsonWriter::PutFloat(const std::string_view* name, float value) {
  if (!std::isfinite(value) ||
      (IsWhole(value, kWholeFloat) && !(value == 0 && std::signbit(value))))
    return PutDouble(name, value);
  // The shortest decimal that reads back as this float (0.1f -> "0.1"), stored as the double
  // it denotes so that the text is that short. Reading it back as a double and rounding to
  // float must give the same bits; in the rare case where double rounding would differ, the
  // exact double of the float is written instead (longer, still exact).
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // The fallback if the round trip below fails. For 0.1f this is 0.10000000149011612, while the
  // text "0.1" parses to the double 0.1, which rounds back to the same float and prints as "0.1".
  double shortest = static_cast<double>(value);
  if (ec == std::errc{}) {
    double parsed = 0;
    if (std::from_chars(text, end, parsed).ec == std::errc{} &&
        std::bit_cast<std::uint32_t>(static_cast<float>(parsed)) ==
            std::bit_cast<std::uint32_t>(value))
      shortest = parsed;
  }
  Store(*json_, name, shortest);
}

void JsonWriter::PutString(const std::string_view* name, std::string_view value) {
  Store(*json_, name, std::string(value));
}
void JsonWriter::PutWriter(const std::string_view* name, const JsonWriter& value) {
  Store(*json_, name, *value.json_);
}
// A missing value is stored as null, so its reason is lost but the member or array position stays.
void JsonWriter::PutJson(const std::string_view* name, const Json& value) {
  Store(*json_, name, value.node_ ? *value.node_ : Node());
}

// ---- JsonReader ----

JsonReader::JsonReader(Json record) : record_(std::move(record)) {
  // A missing record passes on its own reason, such as a parse error. Once error_ is set, Field
  // does nothing, so FromJson functions need no check between fields.
  if (!record_) {
    error_ = record_.error();
  } else if (!record_.IsObject()) {
    Bad(record_, "an object", error_);
  }
}

// The first reason wins. An empty `why` is replaced by a general text because an empty error_
// would count as success.
void JsonReader::Fail(std::string why) {
  if (error_.empty()) error_ = why.empty() ? "bad record at " + Location(record_.Where()) : why;
}

// Fills `why` and returns false, so a caller can report and fail in one statement. A typical text
// is "expected a bool at items[2].on, got 2.5".
bool JsonReader::Bad(const Json& v, std::string_view expected, std::string& why) {
  // Small values are shown as they are ("got 2.5"); strings and containers by their kind.
  std::string got = v.IsNumber() || v.IsBool() || v.IsNull() ? v.Text() : KindName(v.node_);
  why = "expected " + std::string(expected) + " at " + Location(v.Where()) + ", got " + got;
  return false;
}

// Like the other overloads, writes `out` only on success, so a field of the wrong type keeps its
// old value.
bool JsonReader::Scalar(const Json& v, bool& out, std::string& why) {
  auto b = v.Bool();
  if (!b) return Bad(v, "a bool", why);
  out = *b;
  return true;
}

bool JsonReader::Scalar(const Json& v, float& out, std::string& why) {
  // Tested apart from the range so that the two failures read differently: "a" is not a number,
  // while 1e39 is a number outside float range.
  if (!v.IsNumber()) return Bad(v, "a number", why);
  auto f = v.Float();
  if (!f) return Bad(v, "a number in float range", why);
  out = *f;
  return true;
}

bool JsonReader::Scalar(const Json& v, double& out, std::string& why) {
  auto d = v.Number();
  if (!d) return Bad(v, "a number", why);
  out = *d;
  return true;
}

bool JsonReader::Scalar(const Json& v, std::string& out, std::string& why) {
  auto s = v.String();
  if (!s) return Bad(v, "a string", why);
  out = std::move(*s);
  return true;
}

bool JsonReader::WholeNumber(const Json& v, long long& out, std::string& why) {
  // Needed because Int also accepts strings such as "12", which a record must not. 2.0 still
  // passes as 2, and 2.5 fails below. Read then checks that the result fits the field's own
  // integer type.
  if (!v.IsNumber()) return Bad(v, "a whole number", why);
  auto i = v.Int();
  if (!i) return Bad(v, "a whole number", why);
  out = *i;
  return true;
}

// Defined here so that the ReadRecords template in the header can warn without including the log
// header.
void WarnBadRecord(std::string_view what, const std::string& why) {
  Log::Warning(std::string(what) + ": skipped a bad record: " + why);
}

// ---- engine value types ----

void ToJson(JsonWriter& w, const Vector2& v) { w.Field("x", v.x).Field("y", v.y); }
// The names must match those in FromJson: a name that differs counts as a missing field, which the
// reader skips without an error.
void ToJson(JsonWriter& w, const Vector3& v) { w.Field("x", v.x).Field("y", v.y).Field("z", v.z); }
void ToJson(JsonWriter& w, const Quaternion& q) {
  w.Field("x", q.x).Field("y", q.y).Field("z", q.z).Field("w", q.w);
}
void ToJson(JsonWriter& w, const Color& c) {
  w.Field("r", c.r).Field("g", c.g).Field("b", c.b).Field("a", c.a);
}
void FromJson(JsonReader& r, Vector2& v) { r.Field("x", v.x).Field("y", v.y); }
// Absent components keep what `v` held: reading {"x":1} into (0, 5, 0) gives (1, 5, 0). Fields are
// looked up by name, so their order in the text does not matter.
void FromJson(JsonReader& r, Vector3& v) { r.Field("x", v.x).Field("y", v.y).Field("z", v.z); }
void FromJson(JsonReader& r, Quaternion& q) {
  r.Field("x", q.x).Field("y", q.y).Field("z", q.z).Field("w", q.w);
}
void FromJson(JsonReader& r, Color& c) {
  r.Field("r", c.r).Field("g", c.g).Field("b", c.b).Field("a", c.a);
}

}  // namespace platform
