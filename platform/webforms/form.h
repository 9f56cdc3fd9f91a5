#pragma once

#include "webforms/control.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vandrel::webforms {

class Session;

// The two looks of the pages: the phone-style design and the classic one.
enum class Design { Phone, Classic };

// A page. A form class derives from Form, owns its controls as members
// (constructed with the form or a region as parent and their designed name)
// and binds their events in its constructor. The session creates it, runs
// IWAppFormCreate once, and runs IWAppFormRender before every full render.
class Form : public Container {
public:
    Form(Session& session, const QString& className);
    ~Form() override;

    Session& session() const { return session_; }
    const QString& className() const { return className_; }
    // Sequence number of this form object within its session.
    std::uint64_t id() const { return id_; }

    virtual void IWAppFormCreate() {}
    virtual void IWAppFormRender() {}
    // A form that needs a logged-on session: the server's logon check runs
    // before IWAppFormCreate and refuses the form when it says no.
    virtual bool needsLogon() const { return false; }

    const QString& title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    const Color& background() const { return background_; }
    void setBackground(const Color& c) { background_ = c; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int w) { width_ = w; }
    void setHeight(int h) { height_ = h; }
    Design design() const { return design_; }
    void setDesign(Design d) { design_ = d; }
    // The viewport meta content.
    const QString& viewport() const { return viewport_; }
    void setViewport(const QString& content) { viewport_ = content; }
    // Markup for the page's head (style blocks); the page vouches for it.
    const QString& extraHeader() const { return extraHeader_; }
    void setExtraHeader(const QString& html) { extraHeader_ = html; }

    Control* control(const QString& name) const { return controls_.value(name); }
    const QList<Control*> controls() const { return order_; }
    Control* focusControl() const { return focus_; }
    // view: where a page without script opens, when not at the focused
    // control itself.
    void setFocusControl(Control* c, Control* view = nullptr)
    {
        focus_ = c;
        focusView_ = view;
        ++focusSerial_;
    }
    // The control a page without script opens at: the focused control's
    // view, else the focused control.
    Control* focusAnchor() const { return focusView_ ? focusView_ : focus_; }
    int focusSerial() const { return focusSerial_; }
    // The click Enter runs in a text box that no control around it gives
    // an action of its own (Control::setDefaultButton); without one such
    // an Enter runs nothing.
    void setDefaultButton(const Control* c)
    {
        enterEvent_ = c ? c->name() + QStringLiteral(":click") : QString();
    }
    // What Enter in box runs ("<control>:<kind>[:<arg>]"), empty for nothing.
    QString enterEventOf(const Control& box) const;
    // What an Enter without script runs, the browser naming no box: the
    // action of the boxes the post changed, or, when it changed none, of
    // every box the page offers - only when they all name the same one.
    QString enterEventAfter(const QList<const Control*>& changedBoxes) const;
    // A text box that takes what is typed now.
    static bool isOpenEntryBox(const Control& c);

    Form& owningForm() override { return *this; }

    // Releases this form and shows a new one of class F in the session.
    template <class F, class... A>
    F& show(A&&... args);

    // The whole page: head, controls, the hidden fields of the event POST.
    // Where the browser runs no script a hidden control is not sent at all,
    // for browsers that show what they do not lay out (text browsers).
    QString renderPage() const;
    // The markup of one control with everything inside it.
    QString renderControl(const Control& c) const;
    // The last whole page left hidden controls out: an asynchronous answer
    // cannot show them, the browser must load the page again.
    bool leftOutHidden() const { return leftOutHidden_; }
    // For asynchronous answers: each control's own rendering (a container
    // without its children), and the controls that differ from an earlier
    // snapshot as change records {"id", "o": outer HTML} for leaves and
    // {"id", "a": attributes} for containers.
    // nullopt when controls were added or removed since: the page must be
    // loaded again.
    QHash<QString, QString> snapshot() const;
    std::optional<QJsonArray> changesSince(const QHash<QString, QString>& before) const;

    // The same change records without rendering the whole form twice: from
    // startTracking() on, a control keeps the rendering it had before its
    // first change, and trackedChanges() (which ends the tracking) renders
    // only those controls and the ones that change by themselves. nullopt
    // when controls were added or removed meanwhile.
    void startTracking();
    std::optional<QJsonArray> trackedChanges();
    // The same records written as the JSON array an asynchronous answer
    // carries, without building them as JSON values first.
    std::optional<QByteArray> trackedChangesJson();
    void stopTracking();

private:
    friend class Control;
    void add(Control* c);
    void remove(Control* c);
    void noteTouch(const Control& c);
    // A control with everything inside it, and a container's children,
    // written to out (kept renderings where nothing touched them).
    void appendTree(QString& out, const Control& c, bool withHidden) const;
    void appendChildren(QString& out, const std::vector<Control*>& children, bool withHidden) const;
    // A control's own rendering as snapshot() keeps it.
    static QString ownRendering(const Control& c, Element& e);
    // The same, kept in the control from one answer to the next until it is
    // touched (never for one that changes by itself).
    static const Control::Kept& keptRendering(const Control& c);
    static void keep(const Control& c, const Element& e, const QString& own);
    static void appendChange(QJsonArray& changes, const Control& c, const Element& e, const QString& now);
    static void appendChangeJson(QByteArray& changes, const Control& c, const Element& e, const QString& now);
    // Ends the tracking: renders the touched controls again and hands each
    // whose rendering changed to changed(), in form order; false when
    // controls were added or removed meanwhile.
    bool collectTracked(const std::function<void(const Control&, const Element&, const QString&)>& changed);

    Session& session_;
    QString className_;
    std::uint64_t id_;
    QString title_;
    Color background_;
    int width_ = -1;
    int height_ = -1;
    Design design_ = Design::Phone;
    QString extraHeader_;
    QString viewport_ = QStringLiteral("width=device-width, initial-scale=1");
    QHash<QString, Control*> controls_;
    bool tracking_ = false;
    bool structureChanged_ = false;
    // Numbers the trackings, so that a control knows whether it was touched
    // in the current one.
    std::uint64_t trackSerial_ = 0;
    QList<Control*> order_;
    Control* focus_ = nullptr;
    Control* focusView_ = nullptr;
    QString enterEvent_;
    int focusSerial_ = 0;
    mutable bool leftOutHidden_ = false;
    mutable qsizetype lastPageSize_ = 16384;
};

}  // namespace vandrel::webforms

#include "webforms/session.h"

template <class F, class... A>
F& vandrel::webforms::Form::show(A&&... args)
{
    return session_.show<F>(std::forward<A>(args)...);
}
