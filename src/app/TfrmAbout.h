// The About dialog, and the way into developer mode: a key pressed with Ctrl
// and Alt on the OK button arms it, a click on the picture then asks for the
// access code.
#pragma once

#include "name_tagged_record.h"

#include <QDialog>

class ClickableLabel;
class Prompts;
class QLabel;
class QPushButton;

// The dialog's result when developer mode was granted.
constexpr int developer_dialog_result = 2;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // options: where a collection maker's own access code may be stored;
    // it must outlive the dialog.
    TfrmAbout(Prompts& prompts, const NameTaggedRecord& options, QWidget* parent = nullptr);

    bool developer_armed() const { return armed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ProgramIconClick();

    Prompts& prompts_;
    const NameTaggedRecord& options_;
    bool armed_ = false;
    ClickableLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QPushButton* OKButton = nullptr;
};
