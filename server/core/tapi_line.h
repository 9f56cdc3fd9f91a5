#pragma once

// The telephone-line module: the line table that the pages show, dialling,
// hang-up and call forwarding for the pages, and the handlers of the
// telephony control's call events that keep the table current.
//
// The table is fourteen parallel lists; row i is entry i of every list. It
// is read and changed only under the core lock: the pages read the lists
// directly while holding a CoreLock::Guard, every method here takes the lock
// once at its entry.

#include "telephony_control.h"

#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

namespace vandrel::core {

class TDataConnection;

class TTapiLine : public QObject {
    Q_OBJECT
public:
    // The line table (read and change only with the core lock held).
    QStringList LineNames;
    QStringList LineExtensions;
    QStringList LineDeviceIDs;  // "-2" for a "PBX link" row
    QStringList LineStates;     // StareApel texts
    QStringList LineCallTypes;  // TipApel texts
    QStringList LineCallerIDs;
    QStringList LineCallerNames;
    QStringList LineConnectedIDs;
    QStringList LineConnectedNames;
    QStringList LineCalledIDs;
    QStringList LineCalledNames;
    QStringList LineTrunkIDs;  // "-1" when no trunk
    QStringList LineTerminalTypes;
    QStringList LineForwardNumbers;  // empty when not forwarded

    // Timers, main thread only.
    QTimer TMStart;           // line-table builds
    QTimer TMActualizareCFW;  // forward-number load

    static constexpr int kStartAfterMs = 10000;
    static constexpr int kStartAfterBootMs = 60000;
    static constexpr quint64 kBootUptimeMs = 180000;
    static constexpr int kRetryAfterMs = 120000;
    static constexpr int kMaxFurtherBuilds = 4;
    static constexpr int kForwardLoadMs = 5000;
    static constexpr int kMaxRowsRead = 10001;
    static constexpr int kStaleCallsAbove = 10;
    static constexpr int kMaxStaleReleases = 16;

    // Both live as long as the module; create on the main thread.
    TTapiLine(telephony::Control& control, TDataConnection& data, QObject* parent = nullptr);
    ~TTapiLine() override;

    // Milliseconds since the computer started (the default reads the boot
    // clock); replaceable for tests.
    void setUptimeSource(std::function<quint64()> uptime) { uptime_ = std::move(uptime); }
    // Where LinkPBX hands its commands. Runs with the core lock held, so it
    // must neither block nor take the lock; none by default.
    void setPbxLinkSink(std::function<void(const QString&)> sink) { pbxLink_ = std::move(sink); }

    // After the data module's StartApp: empty table, first build armed.
    void StartApp();
    // Control closed and released when it was ready; table emptied.
    void FormDestroy();

    // The extension of line name sx in the settings file's lines, or empty;
    // sets the current terminal type.
    QString CautaNumar(const QString& sx);
    // Sets the forward number of extension sx unless it has one.
    void AdaugaCFW(const QString& sx, const QString& sn);

    // The pages' operations (any thread, without the core lock held).
    // Dials st from the line of extension sx; false when nothing was dialled
    // (no row has sx, or the exchange refused the call).
    bool Apelare(const QString& sx, const QString& st);
    void Inchide(const QString& sx);
    int VerificaLinia(const QString& sx);
    // Waits until the line table holds what the telephony control reported
    // up to now (a page reads the state its own dial or hang-up led to):
    // on another thread for at most kReportWaitMs, on the module's own it
    // delivers the reports itself. Without the core lock held.
    void AwaitReports();
    static constexpr int kReportWaitMs = 2000;
    void ModificaCFW(const QString& sx, const QString& sn);
    void LinkPBX(const QString& sx);

    static QString StareApel(int s);
    static QString TipApel(int s);

    // Row queries: the entry of extension sx, empty when no row has it.
    QString CallerID(const QString& sx);
    QString CallerName(const QString& sx);
    QString CalledID(const QString& sx);
    QString CalledName(const QString& sx);
    QString ConnectedID(const QString& sx);
    QString ConnectedName(const QString& sx);
    QString TrunkID(const QString& sx);

    // The first row whose extension equals sx in any letter case, -1 when
    // none. Call with the core lock held.
    int IndexOfExtension(const QString& sx) const;

    // Module state, for diagnostics (core lock held).
    bool ControlReady() const { return controlReady_; }
    int RestartCount() const { return restartCount_; }
    QString CurrentTerminalType() const { return currentTerminalType_; }

public slots:
    void TMStartTimer();
    void TMActualizareCFWTimer();

    void TAPIExCallStateChange(vandrel::telephony::CallPtr m_Call, int NewState);
    void TAPIExCallerID(vandrel::telephony::CallPtr m_Call, const QString& CallerName, const QString& CallerNumber);
    void TAPIExCallInfoChanged(vandrel::telephony::CallPtr m_Call, int CallInfoState);
    void TAPIExEndCall(vandrel::telephony::LinePtr m_Line);
    void TAPIExOffering(vandrel::telephony::CallPtr m_Call, int OfferingMode);

private:
    struct Row {
        QString name, extension, deviceId, terminalType;
    };
    // A table being built, outside the core lock.
    struct Build {
        std::vector<Row> rows;
        int usable = 0;     // matched lines that are ready
        int otherRows = 0;  // LinesCTI rows that are not "PBX link"
        QString terminalType = QStringLiteral("0");  // of the last line looked up
    };

    void clearTable();
    void appendRow(const Row& row);
    // The rows of the control's lines and of the "PBX link" rows; throws
    // the failures of the control or the settings file.
    void collectRows(Build& b);
    QString lookUpLine(const QString& sx, QString* terminalType);
    int rowOfLine(const telephony::Line& line) const;
    int deviceOfRow(int row) const;
    QString withTrunkPrefix(const QString& number) const;
    void setForwardIfNone(const QString& sx, const QString& sn);
    QString entry(const QStringList& list, const QString& sx);
    QList<QPair<QString, QString>> readForwardNumbers(bool* ok);

    void take(QStringList& list, int row, const QString& value);
    void callerStep(int row, const telephony::Call& call);
    void connectedFallback(int row, const QString& callType);

    telephony::Control& control_;
    TDataConnection& data_;
    std::function<quint64()> uptime_;
    std::function<void(const QString&)> pbxLink_;
    bool controlReady_ = false;
    int restartCount_ = 0;
    QString currentTerminalType_ = QStringLiteral("0");
    bool destroyed_ = false;
};

// The one instance, created by the program entry after the data module.
extern TTapiLine* TapiLine;

}  // namespace vandrel::core
