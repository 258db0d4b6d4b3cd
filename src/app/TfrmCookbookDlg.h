// The cookbook dialog: the cookbook's title and its form, PDF or EPUB.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

class TfrmCookbookDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCookbookDlg(QWidget* parent = nullptr);

    void load(const QString& title, bool epub);
    QString title() const;
    bool epub() const;

    QLineEdit* ebTitle;
    QRadioButton* rbPdf;
    QRadioButton* rbEpub;
};
