/*
 * Keeps a table of telephone lines, held as parallel string lists with one row per extension, and
 * lets pages dial, hang up and read call details by extension. A timed build joins the control's
 * lines with the LinesCTI settings and swaps the rows in under the core lock. A second timer then
 * adds the users' forward numbers. Call events find their row by device number and update its
 * state and parties, and an offered call is redirected when its row has a forward number. Pages
 * and events share the lists, so row lookups and the reads or writes that follow them belong under
 * one hold of the lock.
 */
#include "tapi_line.h"

#include "bracket_record.h"
#include "core_lock.h"
#include "data_connection.h"
#include "handler_guard.h"
#include "user_session.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include <time.h>

namespace vandrel::core {

TTapiLine* TapiLine = nullptr;

using telephony::CallPtr;
using telephony::LinePtr;
using telephony::TelephonyError;
namespace CallState = telephony::CallState;
namespace CallOrigin = telephony::CallOrigin;
namespace CallInfo = telephony::CallInfo;

namespace {

// The C0 value that marks LinesCTI rows reached through the PBX link instead of a telephony
// device. Such rows get device "-2", and commands for them leave as text through LinkPBX.
const QString kPbxLink = QStringLiteral("PBX link");

quint64 bootUptimeMs()
{
    // CLOCK_BOOTTIME also counts time spent suspended and does not jump when the wall clock is
    // set. 90 s and 500000000 ns give 90500.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1000000;
}

// Failures of the exchange, a line or the settings file are contained where
// they happen, as every telephone handler must; anything else is a
// programming error and is left to surface.
template <class F>
void contained(F&& f)
{
    // The caller is not told of a failure, so results are given their failure value before the
    // call and changed inside it. Exceptions not derived from std::runtime_error, such as
    // std::logic_error, pass through.
    try {
        f();
    } catch (const std::runtime_error&) {
    }
}

[[noreturn]] void settingsFailure(const QSqlQuery& q)
{
    // The type matters: contained() catches std::runtime_error, so a failed query ends the
    // enclosing step and not the program.
    throw std::runtime_error("settings file: " + q.lastError().text().toStdString());
}

// The number before its first "-" (the rest is an extension to dial later).
QString beforeDash(const QString& s)
{
    // "1234-56" gives "1234"; text that starts with a dash gives an empty number.
    const qsizetype dash = s.indexOf(QLatin1Char('-'));
    return dash < 0 ? s : s.left(dash);
}

}  // namespace

TTapiLine::TTapiLine(telephony::Control& control, TDataConnection& data, QObject* parent)
    : QObject(parent), control_(control), data_(data), uptime_(bootUptimeMs)
{
    // Both timers fire once per start. A further build or load happens only when a handler arms
    // its timer again.
    TMStart.setSingleShot(true);
    TMActualizareCFW.setSingleShot(true);
    TMActualizareCFW.setInterval(kForwardLoadMs);
    connect(&TMStart, &QTimer::timeout, this,
            [this] { RunHandler(QStringLiteral("TMStartTimer"), [this] { TMStartTimer(); }); });
    connect(&TMActualizareCFW, &QTimer::timeout, this,
            [this] { RunHandler(QStringLiteral("TMActualizareCFWTimer"), [this] { TMActualizareCFWTimer(); }); });

    using telephony::Control;
    connect(&control_, &Control::OnCallStateChange, this, [this](CallPtr call, int state) {
        RunHandler(QStringLiteral("TAPIExCallStateChange"), [&] { TAPIExCallStateChange(call, state); });
    });
    connect(&control_, &Control::OnCallerID, this, [this](CallPtr call, const QString& name, const QString& number) {
        RunHandler(QStringLiteral("TAPIExCallerID"), [&] { TAPIExCallerID(call, name, number); });
    });
    connect(&control_, &Control::OnCallInfoChanged, this, [this](CallPtr call, int info) {
        RunHandler(QStringLiteral("TAPIExCallInfoChanged"), [&] { TAPIExCallInfoChanged(call, info); });
    });
    connect(&control_, &Control::OnEndCall, this, [this](LinePtr line) {
        RunHandler(QStringLiteral("TAPIExEndCall"), [&] { TAPIExEndCall(line); });
    });
    connect(&control_, &Control::OnOffering, this, [this](CallPtr call, int mode) {
        RunHandler(QStringLiteral("TAPIExOffering"), [&] { TAPIExOffering(call, mode); });
    });
}

TTapiLine::~TTapiLine() { FormDestroy(); }

// Begins a fresh life of the module, also after FormDestroy: the table is emptied and the count of
// further builds starts again at zero. The first build comes later from TMStart, with a separate
// delay for a machine that has been up for less than kBootUptimeMs.
void TTapiLine::StartApp()
{
    {
        CoreLock::Guard guard;
        clearTable();
        restartCount_ = 0;
        destroyed_ = false;
    }
    TMStart.start(uptime_() >= kBootUptimeMs ? kStartAfterMs : kStartAfterBootMs);
}

void TTapiLine::FormDestroy()
{
    // A second call does nothing, so the destructor may follow an explicit shutdown. StartApp
    // resets the flag.
    if (destroyed_)
        return;
    destroyed_ = true;
    TMStart.stop();
    TMActualizareCFW.stop();
    CoreLock::Guard guard;
    if (controlReady_) {
        // Closing and uninitializing are contained separately, so a line that fails to close does
        // not keep the control initialized.
        contained([&] { control_.closeAll(); });
        contained([&] { control_.uninitialize(); });
        controlReady_ = false;
    }
    clearTable();
}

// ---- the line table ----

void TTapiLine::clearTable()
{
    for (QStringList* list :
         {&LineNames, &LineExtensions, &LineDeviceIDs, &LineStates, &LineCallTypes, &LineCallerIDs, &LineCallerNames,
          &LineConnectedIDs, &LineConnectedNames, &LineCalledIDs, &LineCalledNames, &LineTrunkIDs, &LineTerminalTypes,
          &LineForwardNumbers})
        list->clear();
}

// One row into all fourteen lists at once, so that a failure between rows
// never leaves lists of unequal length.
void TTapiLine::appendRow(const Row& row)
{
    // A new row describes a line without a call: state IDLE, call type "0", trunk "-1" and no
    // parties. TAPIExEndCall puts a row back to these same values. A list added to the table must
    // be added here and in clearTable, or the row numbers no longer agree.
    LineNames << row.name;
    LineExtensions << row.extension;
    LineDeviceIDs << row.deviceId;
    LineStates << QStringLiteral("IDLE");
    LineCallTypes << QStringLiteral("0");
    LineCallerIDs << QString();
    LineCallerNames << QString();
    LineCalledIDs << QString();
    LineCalledNames << QString();
    LineConnectedIDs << QString();
    LineConnectedNames << QString();
    LineTrunkIDs << QStringLiteral("-1");
    LineTerminalTypes << row.terminalType;
    LineForwardNumbers << QString();
}

int TTapiLine::IndexOfExtension(const QString& sx) const
{
    // The first match wins, so with a duplicate extension the later rows are not reached by this
    // lookup. The caller holds the core lock and keeps it while it uses the index, since a build
    // may replace the rows.
    for (qsizetype i = 0; i < LineExtensions.size(); ++i)
        if (LineExtensions[i].compare(sx, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TTapiLine::rowOfLine(const telephony::Line& line) const
{
    // Compares device numbers as text, the form in which collectRows stores them. The result is -1
    // for a line without a configured extension, and the event handlers then ignore the event.
    return int(LineDeviceIDs.indexOf(QString::number(line.deviceNumber())));
}

int TTapiLine::deviceOfRow(int row) const
{
    // The row must exist. The result is a device number of 0 or more, -2 for a PBX link row, or -1
    // when the text is no number; callers branch on these three cases.
    bool ok = false;
    const int device = LineDeviceIDs[row].toInt(&ok);
    return ok ? device : -1;
}

QString TTapiLine::withTrunkPrefix(const QString& number) const
{
    // Length alone tells an outside number from an extension. With ExtensionsLength 4 and the
    // access code "0", "1234" stays as it is and "555123" becomes "0555123".
    return number.length() > data_.ExtensionsLength ? data_.TrunkAccessCode + number : number;
}

// ---- build ----

QString TTapiLine::CautaNumar(const QString& sx)
{
    // The query runs before the lock is taken. If it fails, the extension stays empty and the
    // terminal type stays "0", the same result as for an unknown name.
    QString extension, terminalType = QStringLiteral("0");
    contained([&] { extension = lookUpLine(sx, &terminalType); });
    CoreLock::Guard guard;
    currentTerminalType_ = terminalType;
    return extension;
}

// The settings file has a connection per thread and needs no core lock.
QString TTapiLine::lookUpLine(const QString& sx, QString* terminalType)
{
    QSqlQuery q(data_.settingsFile().database());
    // Names may repeat; the order by rowid makes the choice of the first row stable.
    q.prepare(QStringLiteral("SELECT C1, C3 FROM LinesCTI WHERE C0 = ? ORDER BY rowid"));
    q.addBindValue(sx);
    if (!q.exec())
        settingsFailure(q);
    // The type must be reset here, because collectRows passes the same variable for each line and
    // an unknown name would otherwise keep the previous line's type.
    if (!q.next()) {
        *terminalType = QStringLiteral("0");
        return {};
    }
    *terminalType = QString::number(q.value(1).toInt());
    return q.value(0).toString();
}

// Rebuilds the table in three steps: take the control out of use, reopen it and collect rows
// without the lock, then publish the flag and the rows together. StartApp arms the first run, and
// a build that finds too few usable lines arms another.
void TTapiLine::TMStartTimer()
{
    TMStart.stop();
    TMActualizareCFW.stop();
    // The pages leave the control alone while it is closed and opened again
    // (every call into it checks the flag under the core lock), so the slow
    // part of the build runs without the lock: a slow exchange stalls no
    // web request. The table is swapped in whole, under the lock.
    bool wasReady = false;
    {
        // Clearing the flag under the lock also waits for a page operation already inside the
        // control, so the closing below does not overlap it.
        CoreLock::Guard guard;
        wasReady = controlReady_;
        controlReady_ = false;
    }
    if (wasReady) {
        contained([&] { control_.closeAll(); });
        contained([&] { control_.uninitialize(); });
    }
    bool ready = false;
    // On failure the flag stays false and the rows are still collected if possible. Device rows
    // can then be looked up, but Apelare, Inchide and VerificaLinia leave the control alone.
    contained([&] { ready = control_.initialize(); });

    // A build that fails half-way keeps the rows it made, but neither a
    // further build nor the forward-number load follows it: that load would
    // fill a table that is known to be incomplete.
    Build b;
    bool complete = false;
    contained([&] {
        collectRows(b);
        complete = true;
    });

    CoreLock::Guard guard;
    // Set under the same hold as the new rows, so a page cannot pair an open control with the old
    // table.
    controlReady_ = ready;
    currentTerminalType_ = b.terminalType;
    // This also drops the forward numbers and the call details of the old rows, which is why the
    // forward load is armed again below.
    clearTable();
    for (const Row& row : b.rows)
        appendRow(row);
    if (!complete)
        return;
    // Builds again while fewer than half of the configured device rows have a ready line. With 10
    // rows, 4 usable lines give 8 < 10 and a retry, while 5 give 10 < 10 and none. The counter
    // bounds the retries when lines stay away.
    if (2 * b.usable < b.otherRows && restartCount_ < kMaxFurtherBuilds) {
        ++restartCount_;
        TMStart.start(kRetryAfterMs);
    }
    // Armed even when a further build is due; that build stops this timer first if it is still
    // pending.
    TMActualizareCFW.start(kForwardLoadMs);
}

// Fills the build in place, so rows found before an exception survive in it. Device lines come
// first and PBX link rows after them, which decides the winner when both carry the same extension.
void TTapiLine::collectRows(Build& b)
{
    const int count = control_.lineCount();
    for (int i = 0; i < count; ++i) {
        const LinePtr line = control_.lineAt(i);
        // The trimmed name is the key looked up in C0, so stray blanks from the provider do not
        // hide a configured line.
        const QString name = line->name().trimmed();
        const QString extension = lookUpLine(name, &b.terminalType);
        if (extension.isEmpty())
            continue;
        // A line that is not ready still gets its row; it is merely left out of the usable count
        // that decides on a retry.
        b.rows.push_back({name, extension, QString::number(line->deviceNumber()), b.terminalType});
        if (line->ready())
            ++b.usable;
    }

    QSqlQuery q(data_.settingsFile().database());
    // The NULL test is needed because in SQL a comparison with NULL is not true, and such rows
    // would drop out of the count.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM LinesCTI WHERE C0 IS NULL OR C0 <> ?"));
    q.addBindValue(kPbxLink);
    if (!q.exec() || !q.next())
        settingsFailure(q);
    b.otherRows = q.value(0).toInt();

    q.prepare(QStringLiteral("SELECT C1, C3 FROM LinesCTI WHERE C0 = ? ORDER BY rowid"));
    q.addBindValue(kPbxLink);
    if (!q.exec())
        settingsFailure(q);
    // Unlike lookUpLine, this takes the rows one by one up to kMaxRowsRead, since many extensions
    // can share the link name. The "-2" is what deviceOfRow reports to Apelare and Inchide.
    for (int n = 0; n < kMaxRowsRead && q.next(); ++n)
        b.rows.push_back({kPbxLink + QLatin1Char(' ') + kPbxLink, q.value(0).toString(), QStringLiteral("-2"),
                          QString::number(q.value(1).toInt())});
}

// ---- forward numbers ----

void TTapiLine::TMActualizareCFWTimer()
{
    // Waits in steps of kForwardLoadMs until the application has started. After a failed read it
    // does not arm itself again; the next complete build does.
    TMActualizareCFW.stop();
    if (!data_.AppStarted) {
        TMActualizareCFW.start(kForwardLoadMs);
        return;
    }
    bool ok = false;
    const auto forwards = readForwardNumbers(&ok);
    if (!ok)
        return;
    CoreLock::Guard guard;
    // Numbers already in the table stay, including one a page set through ModificaCFW while the
    // users were being read. Among several pairs for one extension the first with a number wins.
    for (const auto& [extension, number] : forwards)
        setForwardIfNone(extension, number);
}

// Every forwarding user's (extension, number) pairs in the server's order;
// read under the database operation's own hold of the core lock.
QList<QPair<QString, QString>> TTapiLine::readForwardNumbers(bool* ok)
{
    // "\r\n" must stand first among the alternatives. Tried after "\r", it would count as two
    // breaks and shift the fourth line, which is read below.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<QPair<QString, QString>> forwards;
    DbOperation op = data_.database();
    if (!op.ok())
        return forwards;
    QSqlQuery q = op.query();
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT C4, C5 FROM Users"));
    if (!op.exec(q))
        return forwards;
    *ok = true;
    for (int n = 0; n < kMaxRowsRead && q.next(); ++n) {
        if (q.value(0).isNull())
            continue;
        const QString rights = q.value(0).toString();
        if (recordFlag(rights, 10))
            continue;  // a restricted user never forwards
        const QStringList optionLines = q.value(1).toString().split(lineBreak);
        if (optionLines.size() < 4 || optionLines[3].isEmpty())
            continue;
        const QString& options = optionLines[3];
        // Each user has up to three forwards, spread over two records. For k = 2 the extension is
        // entry 2 of the rights, the switch is flag 13 of the options and the number is entry 16.
        // A pair is kept when the switch is on and both texts are non-empty.
        for (int k = 1; k <= 3; ++k) {
            const QString extension = substr(k, rights).trimmed();
            // The desktop client stores the numbers as typed: only what a
            // telephone dials is kept.
            const QString number = TIWUserSession::VerificaNumar(substr(14 + k, options).trimmed());
            if (recordFlag(options, 11 + k) && !number.isEmpty() && !extension.isEmpty())
                forwards.append({extension, number});
        }
    }
    return forwards;
}

void TTapiLine::AdaugaCFW(const QString& sx, const QString& sn)
{
    // Takes the lock for callers outside; the timer calls setForwardIfNone directly because it
    // already holds the lock for its whole batch.
    CoreLock::Guard guard;
    setForwardIfNone(sx, sn);
}

void TTapiLine::setForwardIfNone(const QString& sx, const QString& sn)
{
    // The caller holds the core lock. An unknown extension is ignored, and an existing number is
    // left as it is.
    const int r = IndexOfExtension(sx);
    if (r >= 0 && LineForwardNumbers[r].isEmpty())
        LineForwardNumbers[r] = beforeDash(sn).trimmed();
}

void TTapiLine::ModificaCFW(const QString& sx, const QString& sn)
{
    // Overwrites, unlike AdaugaCFW. An empty number clears the entry, and TAPIExOffering then lets
    // calls ring.
    CoreLock::Guard guard;
    const int r = IndexOfExtension(sx);
    if (r >= 0)
        LineForwardNumbers[r] = beforeDash(sn).trimmed();
}

// ---- the pages' operations ----

bool TTapiLine::Apelare(const QString& sx, const QString& st)
{
    // True means that the request was handed on without an exception, not that anybody answered.
    // An unknown extension, a closed control or a failed makeCall gives false.
    CoreLock::Guard guard;
    bool dialled = false;
    contained([&] {
        const int r = IndexOfExtension(sx);
        if (r < 0)
            return;
        // The extension part must go before the length is judged. With ExtensionsLength 4,
        // "1234-56" is cut to "1234" and stays internal; uncut, its 7 characters would bring the
        // trunk prefix.
        const QString number = withTrunkPrefix(beforeDash(st));
        const int device = deviceOfRow(r);
        if (device >= 0 && controlReady_) {
            control_.lineAt(device)->makeCall(number);
            dialled = true;
        } else if (device == -2) {
            // The link takes its argument between numbered marks, as in DIAL[1]1234[2].
            LinkPBX(QStringLiteral("DIAL[1]") + number + QStringLiteral("[2]"));
            dialled = true;
        }
    });
    return dialled;
}

void TTapiLine::Inchide(const QString& sx)
{
    CoreLock::Guard guard;
    contained([&] {
        const int r = IndexOfExtension(sx);
        if (r < 0)
            return;
        const int device = deviceOfRow(r);
        if (device == -2) {
            LinkPBX(QStringLiteral("CLOSE[1]") + sx + QStringLiteral("[2]"));
            return;
        }
        if (device < 0 || !controlReady_)
            return;
        // Dropping a call takes it off the line, so the calls are taken
        // once and dropped from that list; dropping by position from a
        // count read once would skip every second call. A call that cannot
        // be dropped does not keep the others up.
        const QList<CallPtr> calls = control_.lineAt(device)->calls();
        // The inner containment covers one call at a time; the outer one would end the loop at the
        // first failure.
        for (const CallPtr& call : calls)
            contained([&] { call->drop(); });
    });
}

int TTapiLine::VerificaLinia(const QString& sx)
{
    CoreLock::Guard guard;
    // Zero stands for no calls and also for an unknown extension, a PBX link row, a closed control
    // or a failure, so it does not prove that the line is free.
    int count = 0;
    contained([&] {
        const int r = IndexOfExtension(sx);
        const int device = r < 0 ? -1 : deviceOfRow(r);
        if (device >= 0 && controlReady_)
            count = int(control_.lineAt(device)->calls().size());
    });
    return count;
}

// Lets a page see the effects of what it just asked of the control, by waiting until the reports
// sent so far have been handled. Do not call it from another thread with the core lock held: the
// handlers need that lock, and the wait would run to its limit.
void TTapiLine::AwaitReports()
{
    // On the module's own thread a wait would block the very events it waits for, so they are
    // delivered directly.
    if (QThread::currentThread() == thread()) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    // Posted events run in the order they were posted: a mark sent through
    // the control's thread and then the module's comes after every report
    // the control had sent.
    auto reached = std::make_shared<std::promise<void>>();
    // The promise is shared with the posted functions because the mark may arrive after the wait
    // has timed out and this method has returned.
    std::future<void> done = reached->get_future();
    QMetaObject::invokeMethod(
        &control_,
        [this, reached] { QMetaObject::invokeMethod(this, [reached] { reached->set_value(); }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
    // The outcome is not checked: after kReportWaitMs the caller goes on with the table as it
    // stands.
    done.wait_for(std::chrono::milliseconds(kReportWaitMs));
}

void TTapiLine::LinkPBX(const QString& sx)
{
    // Without a link function the command is dropped.
    if (pbxLink_)
        pbxLink_(sx);
}

QString TTapiLine::StareApel(int s)
{
    // The words are what the rows store and cannot be mapped back to one state: a plain hold and a
    // hold pending a conference both give HOLD.
    switch (s) {
    case CallState::Idle: return QStringLiteral("IDLE");
    case CallState::Offering: return QStringLiteral("RINGING");
    case CallState::Accepted: return QStringLiteral("ACCEPTED");
    case CallState::Dialtone: return QStringLiteral("DIALTONE");
    case CallState::Dialing: return QStringLiteral("DIALING");
    case CallState::Ringback: return QStringLiteral("RINGBACK");
    case CallState::Busy: return QStringLiteral("BUSY");
    case CallState::SpecialInfo: return QStringLiteral("SPECIAL");
    case CallState::Connected: return QStringLiteral("CONNECTED");
    case CallState::Proceeding: return QStringLiteral("PROCEEDING");
    case CallState::OnHold: return QStringLiteral("HOLD");
    case CallState::Conferenced: return QStringLiteral("CONFERENCE");
    case CallState::OnHoldPendingConference: return QStringLiteral("HOLD");
    case CallState::OnHoldPendingTransfer: return QStringLiteral("TRANSFER");
    case CallState::Disconnected: return QStringLiteral("DISCONNECTED");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString TTapiLine::TipApel(int s)
{
    // "1" is outgoing, "2" incoming and "3" internal; "0" covers the rest and is also the type of
    // an idle row. The handlers test for "1" to decide which party is the far end.
    switch (s) {
    case CallOrigin::Outbound: return QStringLiteral("1");
    case CallOrigin::Internal: return QStringLiteral("3");
    case CallOrigin::External:
    case CallOrigin::Conference:
    case CallOrigin::Inbound: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

QString TTapiLine::entry(const QStringList& list, const QString& sx)
{
    // The list comes in by reference and is read only under the lock; the caller gets its own
    // string. An unknown extension gives an empty string, just like an entry that is not filled.
    CoreLock::Guard guard;
    const int r = IndexOfExtension(sx);
    return r < 0 ? QString() : list[r];
}

QString TTapiLine::CallerID(const QString& sx) { return entry(LineCallerIDs, sx); }
QString TTapiLine::CallerName(const QString& sx) { return entry(LineCallerNames, sx); }
QString TTapiLine::CalledID(const QString& sx) { return entry(LineCalledIDs, sx); }
QString TTapiLine::CalledName(const QString& sx) { return entry(LineCalledNames, sx); }
QString TTapiLine::ConnectedID(const QString& sx) { return entry(LineConnectedIDs, sx); }
QString TTapiLine::ConnectedName(const QString& sx) { return entry(LineConnectedNames, sx); }
QString TTapiLine::TrunkID(const QString& sx) { return entry(LineTrunkIDs, sx); }

// ---- call events (main thread; each holds the lock until its row is whole) ----

void TTapiLine::take(QStringList& list, int row, const QString& value)
{
    // An empty report never erases a value, so a later event that lacks the number or name keeps
    // what an earlier one brought.
    const QString v = value.trimmed();
    if (!v.isEmpty())
        list[row] = v;
}

void TTapiLine::callerStep(int r, const telephony::Call& call)
{
    // Stores the caller, then lets it stand in as the connected party where none is known. The
    // copy reads the row and not the call, so a caller name from an earlier event counts too. The
    // caller of this method holds the lock and has ruled out outgoing calls.
    take(LineCallerIDs, r, call.callerNumber());
    take(LineCallerNames, r, call.callerName());
    if (LineConnectedIDs[r].isEmpty() && !LineCallerIDs[r].isEmpty())
        LineConnectedIDs[r] = LineCallerIDs[r];
    if (LineConnectedNames[r].isEmpty() && !LineCallerNames[r].isEmpty())
        LineConnectedNames[r] = LineCallerNames[r];
}

void TTapiLine::connectedFallback(int r, const QString& callType)
{
    // The far end is the called party of an outgoing call and the caller of any other. Number and
    // name are filled separately, so a connected number from the exchange can stand beside a name
    // taken from here.
    const bool outgoing = callType == QLatin1String("1");
    const QString& id = outgoing ? LineCalledIDs[r] : LineCallerIDs[r];
    if (LineConnectedIDs[r].isEmpty() && !id.isEmpty())
        LineConnectedIDs[r] = id;
    const QString& name = outgoing ? LineCalledNames[r] : LineCallerNames[r];
    if (LineConnectedNames[r].isEmpty() && !name.isEmpty())
        LineConnectedNames[r] = name;
}

void TTapiLine::TAPIExCallStateChange(CallPtr m_Call, int NewState)
{
    CoreLock::Guard guard;
    contained([&] {
        const int r = rowOfLine(*m_Call->line());
        if (r < 0)
            return;
        // Read before the row is touched: if the origin cannot be read, the row keeps its old
        // state and type together.
        const QString type = TipApel(m_Call->origin());
        LineStates[r] = StareApel(NewState).trimmed().toUpper();
        LineCallTypes[r] = type;
        if (NewState == CallState::Dialing || NewState == CallState::Ringback) {
            take(LineCalledIDs, r, m_Call->calledNumber());
            take(LineCalledNames, r, m_Call->calledName());
            // The number being called is the party this line is connecting
            // to, so it stands in until the exchange names the connected
            // party; each entry is copied when the one it copies is there.
            if (LineConnectedIDs[r].isEmpty() && !LineCalledIDs[r].isEmpty())
                LineConnectedIDs[r] = LineCalledIDs[r];
            if (LineConnectedNames[r].isEmpty() && !LineCalledNames[r].isEmpty())
                LineConnectedNames[r] = LineCalledNames[r];
            LineTrunkIDs[r] = QString::number(m_Call->trunk());
        } else if (NewState == CallState::Connected) {
            take(LineConnectedIDs, r, m_Call->connectedNumber());
            take(LineConnectedNames, r, m_Call->connectedName());
            connectedFallback(r, type);
            LineTrunkIDs[r] = QString::number(m_Call->trunk());
        }
    });
}

// The name and number in the event are not used; callerStep reads both from the call.
void TTapiLine::TAPIExCallerID(CallPtr m_Call, const QString&, const QString&)
{
    CoreLock::Guard guard;
    contained([&] {
        const int r = rowOfLine(*m_Call->line());
        if (r < 0)
            return;
        // On an outgoing call the caller is this side, and callerStep would enter it as the
        // connected party.
        if (m_Call->callerNumber().trimmed().isEmpty() || TipApel(m_Call->origin()) == QLatin1String("1"))
            return;
        callerStep(r, *m_Call);
    });
}

void TTapiLine::TAPIExCallInfoChanged(CallPtr m_Call, int CallInfoState)
{
    // Other kinds of change are turned away before the lock is taken.
    if (CallInfoState != CallInfo::CalledId && CallInfoState != CallInfo::CallerId &&
        CallInfoState != CallInfo::ConnectedId)
        return;
    CoreLock::Guard guard;
    contained([&] {
        const int r = rowOfLine(*m_Call->line());
        if (r < 0)
            return;
        switch (CallInfoState) {
        case CallInfo::CalledId:
            take(LineCalledIDs, r, m_Call->calledNumber());
            take(LineCalledNames, r, m_Call->calledName());
            break;
        case CallInfo::CallerId:
            // This return leaves the whole handler step, so the trunk below is not refreshed
            // either.
            if (m_Call->callerNumber().trimmed().isEmpty() || TipApel(m_Call->origin()) == QLatin1String("1"))
                return;
            callerStep(r, *m_Call);
            break;
        case CallInfo::ConnectedId:
            take(LineConnectedIDs, r, m_Call->connectedNumber());
            take(LineConnectedNames, r, m_Call->connectedName());
            connectedFallback(r, TipApel(m_Call->origin()));
            break;
        }
        // Comes last, so a trunk that cannot be read does not cost the parties stored above.
        LineTrunkIDs[r] = QString::number(m_Call->trunk());
    });
}

void TTapiLine::TAPIExEndCall(LinePtr m_Line)
{
    CoreLock::Guard guard;
    contained([&] {
        const int r = rowOfLine(*m_Line);
        if (r < 0)
            return;
        // Resets the row first, so nothing of the ended call remains if a later step fails. The
        // forward number is not part of a call and stays.
        LineCallTypes[r] = QStringLiteral("0");
        LineStates[r] = QStringLiteral("IDLE");
        for (QStringList* list : {&LineCallerIDs, &LineCallerNames, &LineCalledIDs, &LineCalledNames,
                                  &LineConnectedIDs, &LineConnectedNames})
            (*list)[r].clear();
        LineTrunkIDs[r] = QStringLiteral("-1");

        // Another call still on the line becomes the one the row shows.
        contained([&] {
            // Contained on its own, so a call that fails while being read does not stop the
            // cleanup below. Values are assigned directly, without take, because the row has just
            // been emptied.
            const QList<CallPtr> calls = m_Line->calls();
            if (calls.isEmpty())
                return;
            const CallPtr& first = calls.first();
            LineStates[r] = StareApel(first->state()).toUpper();
            LineCallTypes[r] = TipApel(first->origin());
            LineCallerIDs[r] = first->callerNumber().trimmed();
            LineCallerNames[r] = first->callerName().trimmed();
            LineCalledIDs[r] = first->calledNumber().trimmed();
            LineCalledNames[r] = first->calledName().trimmed();
            LineConnectedIDs[r] = first->connectedNumber().trimmed();
            LineConnectedNames[r] = first->connectedName().trimmed();
            LineTrunkIDs[r] = QString::number(first->trunk());
        });

        // Calls that a provider left behind after they ended: with nothing
        // in progress on the address, a long collection is cleared, within
        // a bound so that one event never spins.
        if (m_Line->addressStatus().total() != 0)
            return;
        QList<CallPtr> calls = m_Line->calls();
        // The limit decides whether to clean up, not how much to keep: once it is exceeded, the
        // loop releases from the front until the list is empty or the bound is reached.
        if (calls.size() <= kStaleCallsAbove)
            return;
        for (int releases = 0; !calls.isEmpty() && releases < kMaxStaleReleases; ++releases) {
            contained([&] { calls.first()->release(); });
            // Read again after each release, because the collection may have changed. A call that
            // refuses release stays first and uses up tries, which is where the bound ends the
            // loop.
            calls = m_Line->calls();
        }
    });
}

void TTapiLine::TAPIExOffering(CallPtr m_Call, int)
{
    CoreLock::Guard guard;
    contained([&] {
        // Incoming "2" and internal "3" calls are forwarded; an outgoing call or one of unknown
        // origin is left alone.
        const QString type = TipApel(m_Call->origin());
        if (type == QLatin1String("0") || type == QLatin1String("1"))
            return;
        const int r = rowOfLine(*m_Call->line());
        if (r < 0)
            return;
        const QString forward = LineForwardNumbers[r].trimmed();
        if (forward.isEmpty())
            return;
        // Forwarded to itself, the call would come straight back and be
        // redirected again without end.
        if (forward.compare(LineExtensions[r].trimmed(), Qt::CaseInsensitive) == 0)
            return;
        // A stored number has no trunk prefix, so it is added here: with ExtensionsLength 4 and
        // the code "0", "555123" is redirected to "0555123", while "1234" goes out unchanged.
        m_Call->redirect(withTrunkPrefix(forward));
    });
}

}  // namespace vandrel::core
