/*
 * Turns version values into the caption, texts, link address and position of the about box. The
 * functions keep no state and can be called in any order.
 */
#include "about_texts.h"

#include "about_messages.h"

namespace about {

QString aboutCaption(const cvlib::VersionValues& v)
{
    return AboutText::tr("About %1").arg(v.ProductName);
}

QString aboutVersionText(const cvlib::VersionValues& v)
{
    // The marks add up: build 1215 that is debug, special and a pre-release gives "Build 1215 D-S
    // [Build 1215]".
    QString text = v.AttributeDebug
        ? AboutText::tr("Build %1 D").arg(v.Build)
        : AboutText::tr("Version: %1.%2.%3 R").arg(v.MajorVersion, v.MinorVersion, v.Release);
    if (v.AttributeSpecial)
        text += QStringLiteral("-S");
    if (v.AttributePrivate)
        text += QStringLiteral("-P");
    if (v.AttributePreRelease)
        text += AboutText::tr(" [Build %1]").arg(v.Build);
    return text;
}

QString buildNumberText(const cvlib::VersionValues& v)
{
    return BuildNumberPrefix() + v.Build;
}

QString aboutLinkTarget(const cvlib::VersionValues& v, const QString& webAddress)
{
    const QString site = v.Comments.trimmed();
    if (site.isEmpty() || site == QLatin1String(cvlib::infoNotAvailable))
        return QString();
    // Everything after "://" has to equal the comments, letter case aside; a trailing slash on one
    // side only is a mismatch and gives the http form. An address without a scheme never matches.
    const qsizetype schemeEnd = webAddress.indexOf(QLatin1String("://"));
    if (schemeEnd > 0 && webAddress.mid(schemeEnd + 3).compare(site, Qt::CaseInsensitive) == 0)
        return webAddress;
    return QStringLiteral("http://") + site;
}

QPoint aboutBoxPosition(const QPoint& mainTopLeft)
{
    return mainTopLeft + QPoint(20, 40);
}

} // namespace about
