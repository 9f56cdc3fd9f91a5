#pragma once

// Pages as the text browsers show them: w3m and lynx (-dump) lay out
// nothing, run no script and print what they cannot hide. Each is found on
// the path (scripts/install-deps installs both); a test skips without it.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace vandrel::pages::test {

class TextBrowser {
public:
    static TextBrowser w3m()
    {
        return {QStringLiteral("w3m"), {"-dump", "-T", "text/html", "-cols", "100", "-I", "UTF-8", "-O", "UTF-8"}};
    }
    static TextBrowser lynx()
    {
        return {QStringLiteral("lynx"), {"-dump", "-stdin", "-force_html", "-nolist", "-width=100",
                                         "-assume_charset=utf-8", "-display_charset=utf-8"}};
    }

    bool installed() const { return !path_.isEmpty(); }
    const QString& name() const { return name_; }

    // html as the browser prints it, one line per entry, blanks trimmed.
    QStringList dump(const QString& html) const
    {
        QProcess browser;
        browser.start(path_, args_);
        browser.write(html.toUtf8());
        browser.closeWriteChannel();
        EXPECT_TRUE(browser.waitForFinished(60000)) << name_.toStdString();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(browser.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }

    // The lines that show what the pages keep to themselves: an event a
    // control posts ("IWButton1:click", "TIWIPhoneList1:item:3") or the
    // Enter control ("(1)").
    static QStringList internals(const QStringList& lines)
    {
        static const QRegularExpression event(QStringLiteral("\\w+:(click|item|button|timer|change|enter)\\b"));
        QStringList out;
        for (const QString& line : lines)
            if (line.contains(event) || line.contains(QLatin1String("(1)")))
                out << line;
        return out;
    }

private:
    TextBrowser(const QString& name, const QStringList& args)
        : name_(name), path_(QStandardPaths::findExecutable(name)), args_(args)
    {
    }

    QString name_;
    QString path_;
    QStringList args_;
};

}  // namespace vandrel::pages::test
