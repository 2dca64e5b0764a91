/*
 * Shows one modal Qt dialog for both opening and saving; the two public methods differ only in the
 * flag they pass to Choose. Paths pass through QFile's name encoding, while titles and filters are
 * taken as UTF-8.
 */
#include "app/FileChooser.h"

#include <QFile>
#include <QFileDialog>

namespace cam {

std::string QtFileChooser::ChooseOpenFile(QWidget* parent, const FileDialogRequest& request) {
    return Choose(parent, request, false);
}

std::string QtFileChooser::ChooseSaveFile(QWidget* parent, const FileDialogRequest& request) {
    return Choose(parent, request, true);
}

std::string QtFileChooser::Choose(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, QString::fromStdString(request.title),
                       QFile::decodeName(request.folder.c_str()),
                       QString::fromStdString(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The file commands ask about replacing a file through the message sink.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a name that doesn't exist yet, which saving needs; ExistingFile refuses one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    // Encoding mirrors the decodeName above, so the caller gets the path in the form file
    // functions expect.
    return files.isEmpty() ? std::string() : QFile::encodeName(files.front()).toStdString();
}

}  // namespace cam
