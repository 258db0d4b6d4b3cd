// How the window looks: tool-tips on or off, and the colour schemes
// Standard, Wooden and Marble. Both are kept in the options.
#pragma once

#include <QObject>
#include <QPixmap>

#include <cstdint>
#include <vector>

class NameTaggedRecord;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

class Appearance : public QObject {
    Q_OBJECT
public:
    // `backdrops` are the panels that show the scheme's background.
    Appearance(QMainWindow& window, NameTaggedRecord& options, std::vector<QWidget*> backdrops);
    ~Appearance() override;

    // The Options menu's items.
    void AddMenuItems(QMenu& menu);
    // The stored choices, or the defaults (hints on, Marble).
    void ApplyStored();

    void ShowHints(bool on);
    bool hints_shown() const { return hints_; }
    void SetColorScheme(std::int8_t scheme);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectSchemeItem(QAction* item, std::int8_t scheme);

    QMainWindow& window_;
    NameTaggedRecord& options_;
    std::vector<QWidget*> backdrops_;
    bool hints_ = true;
    QPixmap imgWooden;
    QPixmap imgMarble;
    QAction* menuShowHints = nullptr;
    QAction* menuShowStandard = nullptr;
    QAction* menuShowWooden = nullptr;
    QAction* menuShowMarble = nullptr;
    // The item of the scheme in use.
    QAction* scheme_item_ = nullptr;
};
