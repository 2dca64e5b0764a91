#pragma once
// "Parameter Flash Area Select": asks which flash memory area of the camera a load or store of
// the camera's settings uses. The caller runs it modally and reads selectedArea() after OK; the
// callers write the number to the camera unchanged, also -1.
//
// Thread: GUI thread only.

#include <QDialog>
#include <QString>

#include "protocol/ControlIds.h"
#include "protocol/OnlineStatusRegistry.h"

class QComboBox;
class QLabel;

namespace cam {

class StatusStrip;

class FlashAreaDialog : public QDialog, public OnlineStatusListener {
    Q_OBJECT

  public:
    // What the chosen area is for: storing the current settings in it or loading them from it.
    enum class Mode { Store, Load };

    static constexpr int kDialogId = 108;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kAreaComboId = ctrl::FlashAreaCombo;
    static constexpr int kPromptId = ctrl::FlashAreaPrompt;
    static constexpr int kLineId = 30015;
    static constexpr int kStripId = ctrl::FlashAreaStrip;

    // `factoryMode` offers the factory area for a store as well.
    FlashAreaDialog(QWidget* parent, Mode mode, bool factoryMode, OnlineStatusRegistry& status);
    ~FlashAreaDialog() override;

    // The area chosen with OK: 0 factory, 1 to 3 the user areas; -1 until OK.
    int selectedArea() const { return selectedArea_; }
    // The area number of a combo box text, -1 for a text that names no area.
    static int AreaFromText(const QString& text);

    void SetStripOnline(bool online) override;

  public slots:
    void accept() override;

  private:
    void BuildControls();
    void FillAreas(bool factoryMode);
    void SetTexts();

    Mode mode_;
    OnlineStatusRegistry& status_;
    QComboBox* areas_ = nullptr;
    QLabel* prompt_ = nullptr;
    StatusStrip* strip_ = nullptr;
    int selectedArea_ = -1;
};

}  // namespace cam
