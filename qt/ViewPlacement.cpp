/*
 * Reads and sets the view's geometry and window state, converting between the view's pixels and
 * its layout units through units(). Each setter changes one axis and keeps the other at its
 * current pixel value, passing the new pixels through clampedPosition or clampedSize first. State
 * changes set or clear one flag and keep the rest.
 */
#include "qt/ViewPlacement.h"

#include "window/Placement.h"

#include <QGuiApplication>

namespace tarvello {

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
    // Any platform name starting with "wayland" counts as Wayland.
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
    m_view.move(clampedPosition(m_view.units().toPixelsX(x)), m_view.pos().y());
}

void ViewPlacement::setY(std::int32_t y)
{
    m_view.move(m_view.pos().x(), clampedPosition(m_view.units().toPixelsY(y)));
}

void ViewPlacement::setClientWidth(std::int32_t width)
{
    m_view.resize(clampedSize(m_view.units().toPixelsX(width)), m_view.height());
}

void ViewPlacement::setClientHeight(std::int32_t height)
{
    m_view.resize(m_view.width(), clampedSize(m_view.units().toPixelsY(height)));
}

void ViewPlacement::showNormal()
{
    // Clears only the maximized flag, so a minimized window stays minimized.
    m_view.setWindowState(m_view.windowState() & ~Qt::WindowMaximized);
}

void ViewPlacement::maximize()
{
    m_view.setWindowState(m_view.windowState() | Qt::WindowMaximized);
}

void ViewPlacement::setMinimized(bool minimized)
{
    // Clearing is done only when the window is minimized, so an unminimized window gets no
    // setWindowState call.
    if (minimized)
        m_view.setWindowState(m_view.windowState() | Qt::WindowMinimized);
    else if (isMinimized())
        m_view.setWindowState(m_view.windowState() & ~Qt::WindowMinimized);
}

} // namespace tarvello
