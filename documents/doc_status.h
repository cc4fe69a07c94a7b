// A status-line text for as long as a dialog is open: the previous text comes back at the end.
// (CBusyStatus of wtools also shows the wait cursor, which a dialog must not have.)
#pragma once

#include "qz_lib/wtools.h"

class CStatusWaehrend {
public:
    explicit CStatusWaehrend(unsigned textId) {
        SaveStatusText(m_gespeichert);
        SetStatusTextId(textId);
    }
    ~CStatusWaehrend() { RestoreStatusText(m_gespeichert); }
    CStatusWaehrend(const CStatusWaehrend&) = delete;
    CStatusWaehrend& operator=(const CStatusWaehrend&) = delete;

private:
    CSavedStatusText m_gespeichert;
};
