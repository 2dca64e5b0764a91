#pragma once
// The file dialogs of the main window's file commands behind a small interface, so that the
// commands can be driven without a modal dialog. Asking before an existing file is replaced is
// the caller's part, not the chooser's.
//
// Thread: GUI thread only.

#include <string>

class QWidget;

namespace cam {

// What a file dialog shows: its title, the folder it starts in, one filter entry such as
// "Camera setting data (*.cam)" and the extension added to a name typed without one.
struct FileDialogRequest {
    std::string title;
    std::string folder;
    std::string filter;
    std::string defaultExtension;
};

class IFileChooser {
  public:
    virtual ~IFileChooser() = default;
    // An existing file chosen by the operator; "" when cancelled.
    virtual std::string ChooseOpenFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // A file name to write, existing or not; "" when cancelled.
    virtual std::string ChooseSaveFile(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The chooser of the window: a modal QFileDialog (Qt's own, not the platform's), which never
// asks about replacing a file itself.
class QtFileChooser : public IFileChooser {
  public:
    std::string ChooseOpenFile(QWidget* parent, const FileDialogRequest& request) override;
    std::string ChooseSaveFile(QWidget* parent, const FileDialogRequest& request) override;

  private:
    static std::string Choose(QWidget* parent, const FileDialogRequest& request, bool save);
};

}  // namespace cam
