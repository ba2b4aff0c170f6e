// The game runner's entry point: reads the command line (app/options.h) and runs the game
// (app/runner.h).
#include <cstdio>
#include <string>

#include "app/catalogue.h"
#include "app/options.h"
#include "app/runner.h"
#include "content/scenes.h"
#include "platform/io/files.h"
#include "platform/io/sqlite_store.h"

int main(int argc, char** argv) {
  platform::Result<app::Options> options = app::ParseOptions(argc, argv);
  // A bad command line exits with status 2 and writes to stderr. Help and the scene list go to
  // stdout with status 0, and both return before any folder is configured.
  if (!options) {
    std::fprintf(stderr, "game: %s\n%s", options.error().c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Help(content::SceneNames()).c_str(), stdout);
    return 0;
  }
  if (options->listScenes) {
    namespace catalogue = app::catalogue;
    std::fputs(catalogue::SceneListing(
                   catalogue::FindSceneFiles(content::SceneRecords(), catalogue::SourceRoot()))
                   .c_str(),
               stdout);
    return 0;
  }
  // Takes the raw arguments because ParseOptions checks the form of the folder options but stores
  // nothing of them.
  platform::Folders::Configure(argc, argv);
  platform::Prefs::UseDataFolder();
  return app::Run(*options);
}
