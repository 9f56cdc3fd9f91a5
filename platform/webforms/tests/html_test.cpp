/*
 * Checks how text is written into HTML, JavaScript strings and JSON. One form puts the same
 * hostile text into its controls; two tests open it at a mapped path and search the rendered page
 * for raw or escaped markup. The other two call the string writers directly and compare whole
 * results, with QJsonDocument as the reference for JSON.
 */
#include "test_forms.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace vandrel::webforms;
using vandrel::webforms::testing::Harness;

namespace {

// Works in both places a text can land: the script tag acts in element content, while the quote
// and bracket before the image would close a double-quoted attribute and its tag.
const QString kHostile = QStringLiteral("<script>alert('x')</script>\"><img src=x onerror=alert(1)>&");

class HostileForm : public Form {
public:
    explicit HostileForm(Session& s) : Form(s, QStringLiteral("HostileForm"))
    {
        setTitle(kHostile);
        IWLabel.setCaption(kHostile);
        IWLabelClick.setCaption(kHostile);
        IWLabelClick.onAsyncClick([] {});
        IWButton.setCaption(kHostile);
        IWButton.setPicture(kHostile);
        IWEdit.setText(kHostile);
        // Nothing in this text needs escaping, so a search for it as it stands would find it if it
        // were rendered. The other texts that must stay out of the page are plain for the same
        // reason.
        IWPassword.setText(QStringLiteral("s3cret-password"));
        IWPassword.setPassword(true);
        // The extra end tag, left raw, would stand right before the memo's own one; the page test
        // looks for that doubled pair.
        IWMemo.setText(kHostile + QStringLiteral("</textarea>"));
        IWCheck.setCaption(kHostile);
        IWCombo.setItems({kHostile});
        IWBar.setCaption(kHostile);
        IWLink.setValue(kHostile);
        IWList.addItem({kHostile, kHostile, kHostile, true, false, 0, {}});
        IWList.addItem({kHostile, kHostile, kHostile, false, true, 0, {QStringLiteral("server only data")}});
        IWPopup.buttons()[0] = {kHostile, QStringLiteral("secret action code"), true};
        IWPopup.show();
        IWDialog.setCaption(kHostile);
        IWDialog.setButtons({kHostile});
        IWDialog.setInput(MessageDialog::Input::Password);
        IWDialog.setInputText(QStringLiteral("dialog-password"));
        IWDialog.setVerificationVisible(true);
        IWDialog.setVerificationText(kHostile);
        IWDialog.show();
        IWImage.setPicture(kHostile);
        IWLabel.setHint(kHostile);
        IWLabel.font().family = kHostile;
    }
    // These initializers run after the Form base is built and before the constructor body, so the
    // body can already use every control.
    Label IWLabel{*this, QStringLiteral("IWLabel")};
    Label IWLabelClick{*this, QStringLiteral("IWLabelClick")};
    Button IWButton{*this, QStringLiteral("IWButton")};
    Edit IWEdit{*this, QStringLiteral("IWEdit")};
    Edit IWPassword{*this, QStringLiteral("IWPassword")};
    Memo IWMemo{*this, QStringLiteral("IWMemo")};
    CheckBox IWCheck{*this, QStringLiteral("IWCheck")};
    ComboBox IWCombo{*this, QStringLiteral("IWCombo")};
    GradientBar IWBar{*this, QStringLiteral("IWBar")};
    LinkLabel IWLink{*this, QStringLiteral("IWLink"), LinkLabel::Kind::Email};
    PhoneList IWList{*this, QStringLiteral("IWList")};
    PhonePopup IWPopup{*this, QStringLiteral("IWPopup"), 1};
    MessageDialog IWDialog{*this, QStringLiteral("IWDialog")};
    Image IWImage{*this, QStringLiteral("IWImage")};
};

TEST(WebformsEscaping, HostileTextsNeverBecomeMarkup)
{
    Application app;
    app.mapPath<HostileForm>(QStringLiteral("/h/"));
    Harness browser(app);
    const QString page = browser.open(QStringLiteral("/h/")).body;
    // Guards the negative checks below: they would also pass on an empty or wrong page.
    ASSERT_TRUE(page.contains(QLatin1String("id=\"IWDialog\"")));
    // The whole page is searched, so a single control that fails to escape is enough to fail the
    // test.
    EXPECT_FALSE(page.contains(QLatin1String("<script>alert"))) << "a text became a script";
    EXPECT_FALSE(page.contains(QLatin1String("<img src=x"))) << "a text became an element";
    EXPECT_FALSE(page.contains(QLatin1String("</textarea></textarea>")));
    // Shows the text was escaped, not dropped: < becomes &lt;, ' becomes &#39; and " becomes
    // &quot;. One occurrence anywhere satisfies it.
    EXPECT_TRUE(page.contains(QLatin1String("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;&gt;")));
    EXPECT_FALSE(page.contains(QLatin1String("s3cret-password"))) << "a password field renders no value";
    EXPECT_FALSE(page.contains(QLatin1String("dialog-password")));
    EXPECT_FALSE(page.contains(QLatin1String("server only data")));
    EXPECT_FALSE(page.contains(QLatin1String("secret action code")));
}

TEST(WebformsEscaping, HtmlPropertiesCarryMarkupAsGiven)
{
    Application app;
    app.mapPath<HostileForm>(QStringLiteral("/h/"));
    Harness browser(app);
    auto& f = browser.open<HostileForm>(QStringLiteral("/h/"));
    // This property takes markup, so the caller escapes the untrusted part itself before joining
    // it on.
    f.IWDialog.setNotesHtml(QStringLiteral("<img src=\"/Files/Phone/icon_error32.png\" /><BR>") + htmlEscape(kHostile));
    const QString page = f.renderPage();
    // The image stays as given and the text is escaped just once; a second pass would turn &lt;
    // into &amp;lt;.
    EXPECT_TRUE(page.contains(QLatin1String("<img src=\"/Files/Phone/icon_error32.png\" /><BR>&lt;script&gt;")));
}

TEST(WebformsEscaping, ScriptStrings)
{
    // Escaping < keeps the HTML parser from seeing an end tag inside a script element, and ] and >
    // do the same for the end of a CDATA section. Ordinary letters such as ș pass unchanged.
    struct Row {
        QString in;
        QString out;
    } rows[] = {
        {QStringLiteral("tel:0040721"), QStringLiteral("\"tel:0040721\"")},
        {QStringLiteral("a\"b"), QStringLiteral("\"a\\\"b\"")},
        {QStringLiteral("a\\b"), QStringLiteral("\"a\\\\b\"")},
        {QStringLiteral("x'y"), QStringLiteral("\"x\\'y\"")},
        {QStringLiteral("l1\nl2\r"), QStringLiteral("\"l1\\nl2\\r\"")},
        {QStringLiteral("</script>"), QStringLiteral("\"\\u003C/script\\u003E\"")},
        {QStringLiteral("]]>"), QStringLiteral("\"\\u005D\\u005D\\u003E\"")},
        {QString(QChar(0x2028)), QStringLiteral("\"\\u2028\"")},
        {QString(QChar(1)), QStringLiteral("\"\\u0001\"")},
        {QStringLiteral("ș"), QStringLiteral("\"ș\"")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(jsString(r.in), r.out) << r.in.toStdString();
    // The quote inside the address becomes \" and so cannot end the string early and run the rest
    // as code.
    EXPECT_EQ(locationScript(QStringLiteral("skype:a\"b?call")), QStringLiteral("document.location=\"skype:a\\\"b?call\";"));
}

// The change sets are written without QJsonDocument: their strings must read
// back as QJsonDocument writes them.
TEST(WebformsEscaping, JsonStringsAsQJsonDocumentWritesThem)
{
    // Covers the empty string, control characters up to 0x1F, which JSON requires escaped, and
    // 0x7F just past them. The emoji is two UTF-16 units in a QString but one character in UTF-8.
    const QString rows[] = {
        QString(),
        QStringLiteral("<span id=\"IWLabel1\" class=\"wf-label\">Ana</span>"),
        QStringLiteral("back\\slash \"quoted\""),
        QStringLiteral("\b\f\n\r\t") + QChar(1) + QChar(0x1F) + QChar(0x7F),
        QStringLiteral("Ștefan Îonescu — 北京"),
        QStringLiteral("emoji \U0001F600 in a pair"),
        QStringLiteral("</script><!--"),
    };
    for (const QString& text : rows) {
        QByteArray written;
        appendJsonString(written, text);
        // A document's top level here is an array, so the string is wrapped in one and the
        // brackets are cut off: the empty string gives [""], four bytes, and the middle two
        // remain. Compact output adds no whitespace that would shift the cut.
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(written, array.mid(1, array.size() - 2)) << text.toStdString();
    }
}

}  // namespace
