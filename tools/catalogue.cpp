// Writes the catalogue of components (docs/components.md, app/catalogue.h) from the registrations
// of every layer and the source tree.
//
//   catalogue [--root=DIR] [--out=FILE] [--check=FILE]
//
// - `--root` is the project root (default: the one the build was configured from).
// - `--out` is where the page is written (default: docs/components.md under the root).
// - `--check` compares the page written with FILE and fails, naming the command that mends it,
//   when they differ (the freshness test writes into the build folder and checks the copy in
//   the tree).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/catalogue.h"
#include "content/scenes.h"

namespace {

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  namespace catalogue = app::catalogue;
  std::filesystem::path root = catalogue::SourceRoot(), out, check;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const std::string value(eq == std::string_view::npos ? "" : arg.substr(eq + 1));
    if (name == "--root" && !value.empty())
      root = value;
    else if (name == "--out" && !value.empty())
      out = value;
    else if (name == "--check" && !value.empty())
      check = value;
    else {
      std::fprintf(stderr,
                   "catalogue: unknown option '%s'\n"
                   "usage: catalogue [--root=DIR] [--out=FILE] [--check=FILE]\n",
                   argv[i]);
      return 2;
    }
  }
  if (root.empty() || !std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "catalogue: no project root at '%s' (give --root=DIR)\n",
                 root.string().c_str());
    return 2;
  }
  if (out.empty()) out = root / catalogue::kComponentsPage;

  const std::string page = catalogue::ComponentsPage(
      catalogue::FindComponents(catalogue::RegisteredTypes(), content::SceneRecords(), root));
  if (!Write(out, page)) {
    std::fprintf(stderr, "catalogue: cannot write '%s'\n", out.string().c_str());
    return 1;
  }
  if (check.empty()) return 0;
  std::ifstream in(check, std::ios::binary);
  std::ostringstream checkedIn;
  checkedIn << in.rdbuf();
  const std::string stale = catalogue::Staleness(checkedIn.str(), page);
  if (stale.empty()) return 0;
  std::fputs(stale.c_str(), stderr);
  return 1;
}
