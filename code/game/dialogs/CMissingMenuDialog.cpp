/*
 * Keeps a name and writes it to the log when shown.
 */
#include "game/dialogs/CMissingMenuDialog.h"

#include "umbr/kernel/a_log.h"

CMissingMenuDialog::CMissingMenuDialog(const std::string& name) : m_name(name) {}

void CMissingMenuDialog::Show() { a_log("%s::Show(). The dialog is not built yet", m_name.c_str()); }
