/*
 * Answers application-level questions from one process-wide State, whose fields are read and
 * written under its mutex. Setters and requests such as Quit only record values there; the getters
 * hand back copies, so callers hold nothing that needs the lock. SystemLanguage picks the locale
 * text, from SetLocale or else the environment, and LanguageOfLocale turns it into a name without
 * touching the state. The mutex is not recursive, so code holding it must not call another
 * function here that locks.
 */
#include "platform/io/app.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/log.h"

namespace platform {

namespace {

constexpr const char* kDefaultPackageId = "com.example.carservice";

struct State {
  std::mutex mutex;
  std::string locale;  // "" : from the environment
  bool quit = false;
  std::vector<std::string> urls;
  std::function<void(const std::string&)> opener;
  std::string package_id = kDefaultPackageId;
};

// Built on first use, which C++ makes thread-safe, so calls during static initialisation work too.
State& S() {
  static State state;
  return state;
}

struct LanguageName {
  const char* code;  // ISO 639-1
  const char* name;
};
// Codes must be lower case, because the lookup compares them with lowered text. Several codes may
// share a name, as bs, hr and sr do. Chinese is absent since it is decided before the table is
// searched.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},      {"en", "English"},       {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},     {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},     {"hi", "Hindi"},         {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"}, {"is", "Icelandic"},     {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},     {"lt", "Lithuanian"},    {"lv", "Latvian"},
    {"nb", "Norwegian"},     {"nl", "Dutch"},      {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},
    {"sk", "Slovak"},        {"sl", "Slovenian"},  {"sr", "SerboCroatian"}, {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

// Changes ASCII letters only, so the result does not depend on the process's C locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string EnvironmentLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to empty counts as unset and the next is tried. A non-empty "C" does win, and
    // gives "Unknown" even if LANG names a language.
    if (v && *v) return v;
  }
  return {};
}

}  // namespace

std::string App::LanguageOfLocale(std::string_view locale) {
  // "zh_CN.UTF-8@mod" -> language "zh", rest "cn"; "zh-Hant-TW" -> "zh", "hant-tw".
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::size_t split = locale.find_first_of("_-");
  std::string language = Lower(locale.substr(0, split));
  std::string rest = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));

  if (language == "zh") {
    // Compares whole elements between separators, so "cn" does not match inside a longer element.
    // "hant-tw" is tested as "hant", then "tw".
    auto has = [&](std::string_view part) {
      for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = rest.find_first_of("_-", start);
        if (end == std::string::npos) end = rest.size();
        if (std::string_view(rest).substr(start, end - start) == part) return true;
        start = end + 1;
      }
      return false;
    };
    // Tested before the traditional group, so "zh-Hans-HK" is simplified although its region is
    // "hk".
    if (has("hans") || has("cn") || has("sg")) return "ChineseSimplified";
    if (has("hant") || has("tw") || has("hk")) return "ChineseTraditional";
    return "Chinese";
  }
  for (const LanguageName& l : kLanguages)
    if (language == l.code) return l.name;
  return "Unknown";
}

std::string App::SystemLanguage() {
  std::string locale;
  {
    std::lock_guard lock(S().mutex);
    locale = S().locale;
  }
  // An empty override means none was set, so the environment is read afresh on each such call.
  return LanguageOfLocale(locale.empty() ? EnvironmentLocale() : locale);
}

void App::SetLocale(std::string_view locale) {
  std::lock_guard lock(S().mutex);
  S().locale = locale;
}

void App::Quit() {
  Log::Info("App: quit requested");
  std::lock_guard lock(S().mutex);
  S().quit = true;
}

bool App::QuitRequested() {
  std::lock_guard lock(S().mutex);
  return S().quit;
}

void App::OpenUrl(std::string_view url) {
  if (url.empty()) {
    Log::Warning("App: an empty address was not opened");
    return;
  }
  Log::Info("App: open URL " + std::string(url));
  std::function<void(const std::string&)> opener;
  {
    std::lock_guard lock(S().mutex);
    // Recorded before the opener runs, so an opener that calls OpenedUrls finds this address in
    // the list.
    S().urls.emplace_back(url);
    // Copied so that the call below stays valid even if SetUrlOpener replaces the stored one
    // meanwhile.
    opener = S().opener;
  }
  if (opener) opener(std::string(url));  // outside the lock: it may call back in
}

std::vector<std::string> App::OpenedUrls() {
  std::lock_guard lock(S().mutex);
  return S().urls;
}

void App::SetUrlOpener(std::function<void(const std::string&)> opener) {
  std::lock_guard lock(S().mutex);
  S().opener = std::move(opener);
}

std::string App::PackageId() {
  std::lock_guard lock(S().mutex);
  return S().package_id;
}

void App::SetPackageId(std::string_view id) {
  std::lock_guard lock(S().mutex);
  // An empty id restores the default, so PackageId never returns empty text.
  S().package_id = id.empty() ? kDefaultPackageId : std::string(id);
}

PlatformKind App::Platform() { return PlatformKind::Android; }

// Sets every field of State back under one lock, so other threads never see a half-reset state. A
// field added to State needs a line here too.
void App::Reset() {
  std::lock_guard lock(S().mutex);
  S().locale.clear();
  S().quit = false;
  S().urls.clear();
  S().opener = nullptr;
  S().package_id = kDefaultPackageId;
}

}  // namespace platform
