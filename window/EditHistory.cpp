#include "window/EditHistory.h"

namespace tarvello {

void EditHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_typingGoesOn = false;
}

void EditHistory::record(const EntryText& before, const EntryText& after, Kind kind)
{
    if (before.text == after.text)
        return;
    m_redo.clear();
    // Typing that goes on from where the last typing left the field is the same edit.
    const bool goesOn = m_typingGoesOn && kind == Kind::Typing && !m_undo.empty()
        && m_undo.back().after == before;
    m_typingGoesOn = kind == Kind::Typing;
    if (goesOn) {
        m_undo.back().after = after;
        return;
    }
    m_undo.push_back({before, after, kind});
    if (m_undo.size() > kMaxSteps)
        m_undo.pop_front();
}

std::optional<EntryText> EditHistory::undo(const EntryText& current, int innerWidth,
                                           const FieldFont& font)
{
    if (m_undo.empty() || !fitsField(m_undo.back().before.text, innerWidth, font))
        return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_typingGoesOn = false;
    // Redo gives back the field as it stood when undo was asked for.
    step.after = current;
    m_redo.push_back(step);
    return step.before;
}

std::optional<EntryText> EditHistory::redo(const EntryText& current, int innerWidth,
                                           const FieldFont& font)
{
    if (m_redo.empty() || !fitsField(m_redo.back().after.text, innerWidth, font))
        return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    m_typingGoesOn = false;
    step.before = current;
    m_undo.push_back(step);
    return step.after;
}

} // namespace tarvello
