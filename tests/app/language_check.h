#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QStringList>
#include <QTableView>
#include <QWidget>

// Whether a text shown in another language still holds English: any word of
// the program's English texts (the sources of its translation file) that is
// not also a word of the other language, a name or a technical term.
class EnglishWords {
public:
    // `translationFile`: a .ts file, whose sources are the program's texts.
    explicit EnglishWords(const QString& translationFile)
    {
        QFile file(translationFile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qFatal("cannot read %s", qPrintable(translationFile));
        static const QRegularExpression source(QStringLiteral("<source>(.*?)</source>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        const QString ts = QString::fromUtf8(file.readAll());
        for (auto match = source.globalMatch(ts); match.hasNext();) {
            for (const QString& word : wordsOf(match.next().captured(1)))
                m_english.insert(word);
        }
        for (const QString& word : kAllowed)
            m_english.remove(word);
        if (m_english.size() < 500)
            qFatal("%s holds too few English words", qPrintable(translationFile));
    }

    // The English words in `text`, none when it has none.
    QStringList in(const QString& text) const
    {
        QStringList found;
        for (const QString& word : wordsOf(text)) {
            if (m_english.contains(word))
                found.append(word);
        }
        return found;
    }

    // The words of a text as a reader takes them: mnemonics, markup and
    // what a text quotes from elsewhere (paths, file names, options,
    // numbers, code words) left out.
    static QStringList wordsOf(QString text)
    {
        static const QRegularExpression markup(QStringLiteral("<[^>]*>|&[a-z]+;"));
        static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{2,}"));
        text.remove(markup);
        text.remove(u'&');
        QStringList words;
        for (const QString& chunk : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (quotedFromElsewhere(chunk))
                continue;
            for (auto match = word.globalMatch(chunk); match.hasNext();)
                words.append(match.next().captured().toLower());
        }
        return words;
    }

private:
    static bool quotedFromElsewhere(const QString& chunk)
    {
        static const QRegularExpression code(QStringLiteral("^[(\"„]?(/|~|--|[A-Za-z]:\\\\)|[_=@\\\\\\[\\]]|[0-9]|"
                                                            "[A-Za-z]\\.[A-Za-z]|[A-Za-z]-[A-Za-z]"));
        return code.match(chunk).hasMatch();
    }

    // German words that English has too, names, and the technical terms
    // and code words both languages use.
    static inline const QStringList kAllowed = {
        // German words
        QStringLiteral("also"), QStringLiteral("an"), QStringLiteral("in"), QStringLiteral("was"),
        QStringLiteral("start"), QStringLiteral("motor"), QStringLiteral("sensor"), QStringLiteral("name"),
        QStringLiteral("test"), QStringLiteral("version"), QStringLiteral("station"), QStringLiteral("server"),
        QStringLiteral("port"), QStringLiteral("host"), QStringLiteral("administrator"), QStringLiteral("logo"),
        QStringLiteral("flash"), QStringLiteral("firmware"), QStringLiteral("copyright"), QStringLiteral("build"),
        QStringLiteral("debug"), QStringLiteral("stick"), QStringLiteral("ok"), QStringLiteral("mm"),
        // names, abbreviations and the machine's own words
        QStringLiteral("tolm"), QStringLiteral("logger"), QStringLiteral("usb"), QStringLiteral("csv"),
        QStringLiteral("pdf"), QStringLiteral("ssd"), QStringLiteral("hdd"), QStringLiteral("tape"),
        QStringLiteral("sd"), QStringLiteral("ca"), QStringLiteral("tls"), QStringLiteral("qt"), QStringLiteral("ql"),
        QStringLiteral("sn"), QStringLiteral("reset"), QStringLiteral("remote"), QStringLiteral("chmod"),
        // the keys of the installation settings file, as an administrator types them
        QStringLiteral("passwordkey"), QStringLiteral("initialsupervisorpassword"),
    };

    QSet<QString> m_english;
};

// Every text a window shows a person: its title, captions, buttons, group
// titles, menus, hints, empty-field prompts, list headings, the status bar
// and the names it gives screen readers. Not what the fields hold, which is
// the operator's entries and the records' values.
inline QStringList shownTexts(const QWidget& window)
{
    QStringList texts{window.windowTitle()};
    const auto add = [&texts](const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.append(text);
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        add(widget->toolTip());
        add(widget->accessibleName());
        if (auto* label = qobject_cast<const QLabel*>(widget))
            add(label->text());
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button->text());
        if (auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group->title());
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            add(edit->placeholderText());
        if (auto* status = qobject_cast<const QStatusBar*>(widget))
            add(status->currentMessage());
        if (auto* table = qobject_cast<const QTableView*>(widget); table && table->model()) {
            for (int column = 0; column < table->model()->columnCount(); ++column)
                add(table->model()->headerData(column, Qt::Horizontal).toString());
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        add(action->text());
        if (action->menu())
            add(action->menu()->title());
    }
    return texts;
}

// Widgets whose text needs more room than they have: each caption, button
// and group title must be seen whole.
inline QStringList cutTexts(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* header = qobject_cast<const QHeaderView*>(widget); header && header->model()) {
            // A heading needs its text's width and a margin either side.
            const QFontMetrics metrics(header->font());
            for (int section = 0; section < header->count(); ++section) {
                const QString heading = header->model()->headerData(section, header->orientation()).toString();
                const int needed = metrics.horizontalAdvance(heading) + 2 * metrics.averageCharWidth();
                if (!header->isSectionHidden(section) && header->sectionSize(section) < needed)
                    cut.append(QStringLiteral("heading \"%1\": %2 of %3").arg(heading).arg(header->sectionSize(section)).arg(needed));
            }
            continue;
        }
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            text = group->title();
        else
            continue;
        const QSize needed = widget->minimumSizeHint();
        if (!text.isEmpty() && (widget->width() < needed.width() || widget->height() < needed.height())) {
            cut.append(QStringLiteral("%1 \"%2\": %3x%4 of %5x%6")
                           .arg(widget->objectName(), text)
                           .arg(widget->width())
                           .arg(widget->height())
                           .arg(needed.width())
                           .arg(needed.height()));
        }
    }
    return cut;
}
