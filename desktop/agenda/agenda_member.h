#pragma once

// What sets the four phonebook windows apart: one record per phonebook for
// the one window class, and the policy a program lays over it (the desktop
// client's rights).

#include <QString>

#include <optional>

namespace vandrel::desktop {

struct AgendaMember {
    // The column titles follow the force-right-to-left flag, the
    // right-alignment flag, or the main window, whose temporary phonebook
    // the window shows.
    enum class TitleAlignment { ForceRightToLeft, RightAlignment, MainWindow };

    QString form;         // "Agenda2"
    QString caption;      // the design's caption
    int helpContext;
    QString dataSetName;  // "TBAgendaInterna"; empty for the main window's temporary phonebook
    QString table;        // "InternalAgenda"
    QString code;         // C21 of a new contact
    QString dialog;       // the contact dialog, "AddEditContacte2"
    // Mesaje entries: the dialog's caption when adding and when editing, the
    // first question of delete all.
    int addCaption, editCaption, deleteAllQuestion;
    TitleAlignment titleAlignment;
    bool statusText;           // the record number in the status bar
    bool temporary;            // the in-memory temporary phonebook
    bool personal;             // the owner list
    bool separatorBeforeExport;  // else between the search and the import
    QString deleteItem, closeItem;  // the popup menu items of Action3 and Action8

    // The four windows: personal, internal, common, temporary.
    static const AgendaMember& Agenda1();
    static const AgendaMember& Agenda2();
    static const AgendaMember& Agenda3();
    static const AgendaMember& Agenda4();
};

// What a program allows in a window; the administration program allows
// everything.
struct AgendaPolicy {
    // Without the edit right: add and edit do nothing, delete, delete all
    // and import are refused, all without a word.
    bool readOnly = false;
    // The administration program connects the database from the settings
    // when a window is shown; the client has its connection from its logon.
    bool connectFromSettings = true;
    // The personal phonebook of one user only: every listing, search and
    // delete all is bound to this owner key, and the owner list is fixed.
    std::optional<QString> fixedOwner;
    // The help context, when the program has its own.
    std::optional<int> helpContext;
};

}  // namespace vandrel::desktop
