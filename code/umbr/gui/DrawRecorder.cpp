/*
 * Stacks nested recorders through m_previous, so they must end in reverse order.
 */
#include "umbr/gui/DrawRecorder.h"

namespace GUI {

DrawRecorder::DrawRecorder() : m_previous(s_current) { s_current = this; }

DrawRecorder::~DrawRecorder() { s_current = m_previous; }

} // namespace GUI
