#include "qt/ViewPlacement.h"

#include <QGuiApplication>

namespace tarvello {

namespace {

// Window systems keep coordinates in 16 bits (X11 does): a position or size read from a
// file is held within that, a size to at least one pixel.
constexpr int kLargest = 32767;

int positionInPixels(int pixels)
{
    return std::clamp(pixels, -kLargest - 1, kLargest);
}

int sizeInPixels(int pixels)
{
    return std::clamp(pixels, 1, kLargest);
}

} // namespace

bool ViewPlacement::isMaximized() const
{
    return m_view.windowState() & Qt::WindowMaximized;
}

bool ViewPlacement::isMinimized() const
{
    return m_view.windowState() & Qt::WindowMinimized;
}

bool ViewPlacement::hasPosition() const
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::int32_t ViewPlacement::x() const
{
    return m_view.units().fromPixelsX(m_view.pos().x());
}

std::int32_t ViewPlacement::y() const
{
    return m_view.units().fromPixelsY(m_view.pos().y());
}

std::int32_t ViewPlacement::clientWidth() const
{
    return m_view.units().fromPixelsX(m_view.width());
}

std::int32_t ViewPlacement::clientHeight() const
{
    return m_view.units().fromPixelsY(m_view.height());
}

void ViewPlacement::setX(std::int32_t x)
{
    m_view.move(positionInPixels(m_view.units().toPixelsX(x)), m_view.pos().y());
}

void ViewPlacement::setY(std::int32_t y)
{
    m_view.move(m_view.pos().x(), positionInPixels(m_view.units().toPixelsY(y)));
}

void ViewPlacement::setClientWidth(std::int32_t width)
{
    m_view.resize(sizeInPixels(m_view.units().toPixelsX(width)), m_view.height());
}

void ViewPlacement::setClientHeight(std::int32_t height)
{
    m_view.resize(m_view.width(), sizeInPixels(m_view.units().toPixelsY(height)));
}

void ViewPlacement::showNormal()
{
    m_view.setWindowState(m_view.windowState() & ~Qt::WindowMaximized);
}

void ViewPlacement::maximize()
{
    m_view.setWindowState(m_view.windowState() | Qt::WindowMaximized);
}

void ViewPlacement::setMinimized(bool minimized)
{
    if (minimized)
        m_view.setWindowState(m_view.windowState() | Qt::WindowMinimized);
    else if (isMinimized())
        m_view.setWindowState(m_view.windowState() & ~Qt::WindowMinimized);
}

} // namespace tarvello
