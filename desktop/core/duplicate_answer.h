#pragma once

namespace vandrel::desktop {

// The duplicate dialog's answer about one imported contact whose name is
// already in the phonebook, read by the import after the dialog closes.
struct DuplicateAnswer {
    bool SalveazaContact = false;  // overwrite the stored contact
    bool SalveazaTot = false;      // overwrite it and every later duplicate without asking
    bool RenuntaContact = false;   // leave this contact out
    bool OpresteImport = false;    // leave it out and end the import
};

}  // namespace vandrel::desktop
