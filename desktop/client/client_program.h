#pragma once

// What the desktop client is built from: its windows, and its own settings
// file, made with the interface texts when the program first starts.

#include "desktop_server.h"

#include <vector>

namespace vandrel::client {

// The windows of cleintvandrel, by form name.
std::vector<desktop::WindowKind> cleintVandrelWindows();

// Makes appFolder/Data/MainDatabase.dbe when it is missing, with the texts of
// textsFolder's *.tsv files and, over them, those of textsFolder/client. A
// file that exists is left alone. On failure nothing half-made stays.
bool prepareClientFolder(const QString& appFolder, const QString& textsFolder, QString* error);

}  // namespace vandrel::client
