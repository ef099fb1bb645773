#pragma once
// Opening web addresses and documents with the desktop's opener (xdg-open), as the suite opened them with the
// Windows shell ("IExplore" with an address, notepad.exe with a text file, a workbook with its program).
//
// The opener is started with the address or the file as its one argument (no shell) and is not waited for.
// $LX_OPENER names another opener program (tests use a stand-in script). Only http and https addresses are
// opened; anything else that looks like an address (file:, javascript:, a program's own scheme) is refused.
#include <QString>

namespace lx::platform {

constexpr int kOpenStarted = 0;
constexpr int kOpenRefused = -1;   // not an http or https address
constexpr int kOpenNotFound = -2;  // no such document
constexpr int kOpenNoOpener = -3;  // no opener program, or it could not be started

// Opens an address in the web browser. With `encode`, characters outside printable ASCII (blanks, Japanese
// text) are percent-encoded as UTF-8 first (UrlText.h AddressBytes).
int OpenAddress(const QString& address, bool encode = false);
// Opens a document (a suite or native path) with the desktop's program for it.
int OpenDocument(const QString& path);
// The Windows shell's "Open": `file` is a document or an address, or "IExplore" / "notepad.exe" with the
// address or document in `parameter`.
int ShellOpen(const QString& file, const QString& parameter = QString(), bool encode = false);

}  // namespace lx::platform
