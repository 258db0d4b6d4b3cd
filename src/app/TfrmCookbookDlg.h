// The cookbook dialog: the cookbook's title, its form (PDF or EPUB), and
// whether its recipes are parted into chapters by category.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class TfrmCookbookDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCookbookDlg(QWidget* parent = nullptr);

    void load(const QString& title, bool epub, bool by_category);
    QString title() const;
    bool epub() const;
    bool by_category() const;

    QLineEdit* ebTitle;
    QRadioButton* rbPdf;
    QRadioButton* rbEpub;
    QCheckBox* cbByCategory;
};
