// The calculator window on Qt Widgets: the surface CalculatorWindow drives, and the translation
// of Qt's events into the window's neutral ones.
#pragma once

#include "qt/CalculatorView.h"
#include "qt/ViewPlacement.h"
#include "window/CalculatorWindow.h"
#include "window/WindowSurface.h"

#include <QObject>

class QTimer;

namespace tarvello {

// Implements the surface on a CalculatorView. Once attached to its CalculatorWindow it
// reports, through an application-wide event filter and the controls' signals, every key
// pressed in the window (before the focused control sees it, and before the toolkit's own
// shortcuts: the access keys are the window's), the close box, size changes, button presses,
// radio buttons turned on, entry fields left and keystrokes refused.
class QtWindowSurface final : public QObject, public WindowSurface {
    Q_OBJECT
public:
    // `bell` rings the desktop's bell; both beeps are the bell, since the desktops we run on
    // have one bell sound. `simpleBell`, where given, takes the simple beep (a refused entry)
    // instead.
    explicit QtWindowSurface(CalculatorView& view, std::function<void()> bell = {},
                             std::function<void()> simpleBell = {});
    ~QtWindowSurface() override;

    // Starts reporting to the window; call once, before the window opens.
    void attach(CalculatorWindow& window);

    std::string entryText(int control) const override;
    void setEntryText(int control, std::string_view text) override;
    bool isEntryChanged(int control) const override;
    void selectAll(int control) override;
    void setResultText(int control, std::string_view text) override;
    void setRadioOn(int control) override;
    void setAccessibleName(int control, std::string_view name) override;
    void setAccessibleDescription(int control, std::string_view description) override;
    // Shows the window's notification with the text for a moment: a screen reader speaks it.
    void announce(std::string_view text, Announcement kind) override;
    void setFocus(int control) override;
    int focusedControl() const override;
    void showPressed(int control) override;
    void defaultBeep() override;
    void simpleBeep() override;
    void showRefusal(int control) override;
    WindowPlacement& placement() override { return m_placement; }
    void show() override;
    void runLater(std::function<void()> work) override;
    // Ends the application's event loop (QApplication::exec), now or as soon as it runs.
    void endRun() override;
    // Whether the window asked for the end of the event loop.
    bool isRunEnded() const { return m_ended; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalculatorView& m_view;
    ViewPlacement m_placement;
    std::function<void()> m_bell;
    std::function<void()> m_simpleBell;
    QTimer* m_announcementTimer = nullptr;
    CalculatorWindow* m_window = nullptr;
    bool m_ended = false;
};

} // namespace tarvello
