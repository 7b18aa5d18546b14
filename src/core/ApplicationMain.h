#pragma once
// The program's start: names the application, opens the window, makes the game folder the
// working directory, installs the asset library and puts the root object on the stage.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Stage;
}

namespace zentrel {

struct AppIdentity {
    static constexpr const char* company = "Zentrel";
    static constexpr const char* title = "The Vorrim";
    static constexpr const char* packageId = "com.zentrel.vorrim";
    static constexpr const char* version = "1.0";
};

struct AppOptions {
    std::vector<std::string> args;       // the command line, without the program name
    std::string executablePath;          // argv[0]; its folder becomes the working directory
    std::optional<std::string> gameDir;  // used instead of the executable's folder when set
    // Says on stderr when the window opened on a driver without a display although nobody asked
    // for one: a player's start, where the game would otherwise run unseen.
    bool noticeNoDisplay = false;
};

class ApplicationMain {
public:
    // Opens the window and runs start-up up to the first frame. Throws on a fatal error.
    static void main(const AppOptions& options);
    // The window-ready step (working directory, asset library, root object).
    static void onLoaded();
    // Runs frames until the window closes; 0 on a normal end.
    static int run();
    // Closes the window and drops the stage (for tests and the harness).
    static void shutdown();

    static platform::Stage* stage();
    static const AppOptions& options();
};

// The process entry around ApplicationMain: any error that reaches it is shown in the
// message box "Error" and the process ends with -1.
int runProcess(int argc, char** argv);

}  // namespace zentrel
