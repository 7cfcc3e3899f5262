/*
 * Paints an etched rectangle over the whole widget in palette colours; mouse events pass through.
 */
#include "qt/EtchedPanel.h"

#include "qt/PaletteColours.h"

#include <QPainter>

namespace tarvello {

EtchedPanel::EtchedPanel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EtchedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawEtchedRect(painter, rect(), palette());
}

} // namespace tarvello
