// Application services: the system language, quitting, opening links, the package identifier
// and the platform kind.
//
// Everything is recorded so tests can look: Quit never ends the process (the runner reads
// QuitRequested after each frame), OpenUrl keeps the addresses and hands them to an opener
// that the desktop runner may install.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PlatformKind { Android, IPhone, Desktop };

namespace App {

// The system language in the engine's naming: "ChineseSimplified", "English", "German"...,
// "Unknown" when it cannot be told. By default it comes from the locale environment
// (LC_ALL, then LC_MESSAGES, then LANG, the POSIX order); SetLocale overrides it.
std::string SystemLanguage();
// Uses this locale text ("de_DE.UTF-8") instead of the environment; "" returns to it.
void SetLocale(std::string_view locale);
// The language name of a locale text such as "zh_CN.UTF-8", "zh-TW", "pt_BR@euro":
// zh_CN, zh_SG, zh_Hans -> ChineseSimplified; zh_TW, zh_HK, zh_Hant -> ChineseTraditional;
// any other zh -> Chinese; other languages by their English name; "C", "POSIX", "" and
// languages without a name here -> Unknown.
std::string LanguageOfLocale(std::string_view locale);

// Asks the runner to end the game after this frame. Never ends the process by itself.
void Quit();
bool QuitRequested();

// Opens a link ("market://details?id=...", "https://..."): logged, recorded and passed to the
// opener, if one is installed. An empty address opens nothing (a warning is logged).
void OpenUrl(std::string_view url);
// Every address opened since the last Reset, in order.
std::vector<std::string> OpenedUrls();
// Who really opens links (a desktop runner could start a browser); none by default.
void SetUrlOpener(std::function<void(const std::string&)> opener);

// The application's package identifier, a setting; "com.example.carservice" by default.
std::string PackageId();
void SetPackageId(std::string_view id);

// The platform the game runs as. Always Android: the game's code takes that branch on every
// machine, and the desktop host answers the way the device would.
PlatformKind Platform();

// Back to the start state: no quit requested, no links opened, no opener, default package
// identifier, locale from the environment. For tests.
void Reset();

}  // namespace App
}  // namespace platform
