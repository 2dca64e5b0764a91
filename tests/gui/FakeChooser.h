#pragma once
// A file chooser that answers every file dialog with `path` ("" is a cancel) and records what it
// was asked, so the window's file commands run without a modal QFileDialog.

#include <string>
#include <vector>

#include "app/FileChooser.h"

namespace cam::test {

class FakeChooser : public IFileChooser {
  public:
    struct Call {
        bool save;
        QWidget* parent;
        FileDialogRequest request;
    };

    std::string ChooseOpenFile(QWidget* parent, const FileDialogRequest& request) override {
        calls.push_back({false, parent, request});
        return path;
    }
    std::string ChooseSaveFile(QWidget* parent, const FileDialogRequest& request) override {
        calls.push_back({true, parent, request});
        return path;
    }

    std::string path;
    std::vector<Call> calls;
};

}  // namespace cam::test
