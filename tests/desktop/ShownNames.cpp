/*
 * Turns an English interface text into the one shown in the language under test, which an
 * environment variable names. The app's .ts file is read once, and a text is looked up first as a
 * whole, then as a pattern whose placeholders catch values, and last in Qt's own translations.
 * Caught values go through the same lookup before they are filled in, and a text found nowhere
 * comes back unchanged. An unreadable translation file throws. What was loaded stays for the whole
 * run, so the variable must be set before the first lookup.
 */
#include "desktop/ShownNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <stdexcept>

namespace vistrel::test {

// Declared outside the unnamed namespace, since inside it the name would be local to this file and
// not refer to the definition elsewhere.
extern const char *const sourceFolder;

namespace {

struct Message {
    QString source;
    QStringList forms; // one, or a plural's forms
    bool numerus = false;
};

QList<Message> readMessages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        // A message is complete only at its end tag, when its source and all its forms have been
        // read.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages.append(message);
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("message")) {
            // Starts empty, or the plural forms appended below would pile up from one message to
            // the next.
            message = {};
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation") && !message.numerus) {
            // A plural's translation holds numerusform elements, and readElementText would fail at
            // the first of them; their texts are gathered below instead.
            message.forms = {xml.readElementText()};
        } else if (name == QLatin1String("numerusform")) {
            message.forms.append(xml.readElementText());
        }
    }
    // The loop ends on broken XML just as at the end of the file, so the two are told apart here.
    if (xml.hasError())
        throw std::runtime_error(path.toStdString() + ": " + xml.errorString().toStdString());
    return messages;
}

const QList<Message> &messages()
{
    // English needs no file: the empty list makes shownName return its text as it is.
    static const QList<Message> loaded =
        testLanguage() == QLatin1String("en")
            ? QList<Message>()
            : readMessages(QString::fromUtf8(sourceFolder) + "/i18n/vistrel_" + testLanguage() + ".ts");
    return loaded;
}

const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));

// The text as a pattern: its placeholders match anything, and are named by what they stand for.
QRegularExpression patternOf(const QString &source, QStringList &holders)
{
    // "Open %1" becomes a pattern for "Open " and at least one more character, with "%1" in
    // holders. The text between placeholders is escaped, so a full stop matches only itself. Entry
    // i of holders belongs to group i + 1.
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    for (auto match = placeholder.globalMatch(source); match.hasNext();) {
        const auto found = match.next();
        pattern += QRegularExpression::escape(source.mid(at, found.capturedStart() - at)) + QStringLiteral("(.+)");
        holders.append(found.captured(0));
        at = found.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(source.mid(at)) + QLatin1Char('$'));
}

// Qt's own texts (its file dialog's labels), with the mnemonic's & wherever Qt put it.
QString qtText(const QString &english)
{
    static QTranslator *const translator = [] {
        auto *loaded = new QTranslator(QCoreApplication::instance());
        if (!loaded->load(QStringLiteral("qtbase_") + testLanguage(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            throw std::runtime_error("Qt's translation is not installed for " + testLanguage().toStdString());
        return loaded;
    }();
    // For "Open" this tries Open, &Open, O&pen, Op&en and Ope&n.
    QStringList sources{english};
    for (qsizetype at = 0; at < english.size(); ++at)
        sources.append(QString(english).insert(at, QLatin1Char('&')));
    for (const char *context : {"QFileDialog", "QPlatformTheme", "QDialogButtonBox", "QFileSystemModel"}) {
        for (const QString &source : sources) {
            const QString found = translator->translate(context, source.toUtf8().constData());
            if (!found.isEmpty())
                return QString(found).remove(QLatin1Char('&'));
        }
    }
    return {};
}

} // namespace

QString testLanguage()
{
    const QString language = qEnvironmentVariable("VISTREL_TEST_LANGUAGE");
    return language.isEmpty() ? QStringLiteral("en") : language;
}

QString shownName(const QString &english)
{
    if (english.isEmpty() || messages().isEmpty())
        return english;
    // Whole texts go first, so that a pattern such as "Open %1" cannot take a text that has a
    // message of its own.
    for (const Message &message : messages()) {
        if (!message.numerus && message.source == english)
            return message.forms.value(0);
    }
    // The longest text that matches takes it: "Open %1" is not "Open %1 in".
    const Message *best = nullptr;
    QStringList bestHolders;
    QStringList bestValues;
    for (const Message &message : messages()) {
        QStringList holders;
        const auto match = patternOf(message.source, holders).match(english);
        if (holders.isEmpty() || !match.hasMatch())
            continue;
        if (best && best->source.size() >= message.source.size())
            continue;
        best = &message;
        bestHolders = holders;
        // Entry 0 is the whole match; without it the values line up with the holders.
        bestValues = match.capturedTexts().mid(1);
    }
    if (!best) {
        const QString qt = qtText(english);
        return qt.isEmpty() ? english : qt;
    }
    QString shown = best->forms.value(0);
    if (best->numerus) {
        // German and English: the first form for one, the second for any other count.
        const qsizetype count = bestHolders.indexOf(QStringLiteral("%n"));
        // For "Copied %n files", "Copied 2 files" gives the value "2" and so the second form.
        shown = best->forms.value(bestValues.value(count) == QLatin1String("1") ? 0 : 1);
    }
    // Replaced by name and not by place, so a translation may put %2 before %1.
    for (qsizetype i = 0; i < bestHolders.size(); ++i)
        shown.replace(bestHolders[i], shownName(bestValues[i]));
    return shown;
}

} // namespace vistrel::test
