// A panel of the window: an etched rectangle drawn beneath the controls it groups.
#pragma once

#include <QWidget>

namespace tarvello {

// Draws its etched line itself, in colours from the palette (PaletteColours.h), so that it
// shows in every style: some styles draw a plain frame as nothing at all. Its inside is not
// filled, and it lets every mouse event through to what lies beneath it.
class EtchedPanel : public QWidget {
    Q_OBJECT
public:
    explicit EtchedPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvello
