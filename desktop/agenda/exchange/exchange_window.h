#pragma once

// What the import and export ask of the phonebook window they run in, and
// what the window asks of them: the window implements ExchangeWindow and is
// given an AgendaExchange, so the exchange never knows the window's class.

#include <QString>

#include <optional>

class QWidget;

namespace vandrel::desktop {

class DataSet;

class ExchangeWindow {
public:
    virtual ~ExchangeWindow() = default;

    // The window that a run's boxes and dialogs stand over.
    virtual QWidget* exchangeParent() = 0;
    // The rows the window lists (its table, order and search) and its
    // statements' connection.
    virtual DataSet& dataSet() const = 0;
    // The owner of what the personal window lists and adds; none elsewhere.
    virtual std::optional<QString> ownerKey() const = 0;
    // The personal phonebook, whose rows have an owner and match by name.
    virtual bool personal() const = 0;
    // C21 of the rows the window stores.
    virtual QString code() const = 0;

    // A run starting: false while another runs in the program. endRun ends
    // it, whatever way the run ended.
    virtual bool beginRun() = 0;
    virtual void endRun() = 0;
    // Set, the running import or export ends after its current contact.
    virtual bool stopAsked() const = 0;
    virtual void askStop() = 0;

    // The caption of the import action (or the export's), which the
    // progress begins with.
    virtual QString actionCaption(bool importing) const = 0;
    // The progress caption above the hidden grid; empty clears it.
    virtual void showProgress(const QString& caption) = 0;
    virtual void setGridShown(bool shown) = 0;
};

// The import and export of the phonebook windows (Action6, Action7). Until
// one is attached, a window does not offer them.
class AgendaExchange {
public:
    virtual ~AgendaExchange() = default;
    virtual void importContacts(ExchangeWindow& window) = 0;
    virtual void exportContacts(ExchangeWindow& window) = 0;
};

}  // namespace vandrel::desktop
