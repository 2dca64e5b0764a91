// main() of the window tests: one QApplication per test binary, offscreen unless a platform was
// chosen, so the tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder and warns without one (CTest gives one to the tests, but
    // not to the listing of them): a run without one gets a fresh one, removed at the end.
    std::string runtime;
    if (!getenv("XDG_RUNTIME_DIR")) {
        char folder[] = "/tmp/camtest-runtime-XXXXXX";
        if (mkdtemp(folder)) {
            runtime = folder;
            setenv("XDG_RUNTIME_DIR", folder, 1);
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    if (!runtime.empty()) std::filesystem::remove_all(runtime, ignored);
    return result;
}
