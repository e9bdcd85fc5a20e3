/*
 * Builds a fixed-size dialog once, with placeholder texts, and refills it from the version record
 * at each showing. The constructor makes the widgets and connects the three clicks; showEvent then
 * runs FormActivate, which takes the version values, has the about:: functions turn them into
 * texts and a link address, and fits the size again. The link address is kept in m_wwwTarget for
 * the later click, so the link does nothing before the first FormActivate.
 */
#include "about_box.h"

#include "about_messages.h"
#include "about_texts.h"
#include "clickable_label.h"
#include "open_externally.h"

#include "cvlib/cv_version_info.h"
#include "platform/dialog_windows.h"
#include "platform/message_boxes.h"
#include "platform/services.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The design size of the box's client area; longer texts widen it.
constexpr QSize designSize(216, 203);

// The parent widget owns the label, so nobody deletes it. The design text stands only until
// FormActivate replaces it.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& designText)
{
    auto* label = new QLabel(designText, parent);
    label->setObjectName(name);
    // Texts such as "<info not available>" must not be taken for markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    setWindowFlags(platform::dialogWindowFlags());
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // FormActivate and VersionLabelClick use this pointer without a test, so it has to be set
    // before the box can be shown or clicked.
    CvVersionInfo = new cvlib::TCvVersionInfo(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    PanelLogo = new QFrame(Panel1);
    PanelLogo->setObjectName(QStringLiteral("PanelLogo"));
    // A child widget does not paint its own background by default; without this the white in the
    // palette below would not show.
    PanelLogo->setAutoFillBackground(true);
    QPalette white = PanelLogo->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelLogo->setPalette(white);
    ProgramIcon = new QLabel(PanelLogo);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAlignment(Qt::AlignCenter);
    auto* logoLayout = new QHBoxLayout(PanelLogo);
    logoLayout->setContentsMargins(4, 4, 4, 4);
    logoLayout->addWidget(ProgramIcon);

    ProductNameLabel = makeLabel(Panel1, QStringLiteral("ProductNameLabel"), tr("Product Name"));
    VersionLabel = new ClickableLabel(Panel1);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setText(tr("Version"));
    CompanyNameLabel = makeLabel(Panel1, QStringLiteral("CompanyNameLabel"), tr("Company Name"));
    CopyrightLabel = makeLabel(Panel1, QStringLiteral("CopyrightLabel"), tr("Copyright"));

    wwwLabel = new ClickableLabel(Panel1);
    wwwLabel->setObjectName(QStringLiteral("wwwLabel"));
    wwwLabel->setText(tr("Comments"));
    QFont linkFont = wwwLabel->font();
    linkFont.setUnderline(true);
    wwwLabel->setFont(linkFont);
    QPalette blue = wwwLabel->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    wwwLabel->setPalette(blue);

    auto* panelLayout = new QGridLayout(Panel1);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->setHorizontalSpacing(12);
    // The logo covers rows 0 and 1 beside the product name and version, while the texts under it
    // span both columns. Column 1 takes the spare width, so a wide box does not stretch the logo's
    // column.
    panelLayout->addWidget(PanelLogo, 0, 0, 2, 1);
    panelLayout->addWidget(ProductNameLabel, 0, 1);
    panelLayout->addWidget(VersionLabel, 1, 1);
    panelLayout->addWidget(CompanyNameLabel, 2, 0, 1, 2);
    panelLayout->addWidget(CopyrightLabel, 3, 0, 1, 2);
    panelLayout->addWidget(wwwLabel, 4, 0, 1, 2);
    panelLayout->setColumnStretch(1, 1);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Panel1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(VersionLabel, &ClickableLabel::clicked, this, &TAboutBox::VersionLabelClick);
    connect(wwwLabel, &ClickableLabel::clicked, this, &TAboutBox::wwwLabelClick);
    // expandedTo takes the larger value of each dimension, so a hint of 300 x 180 gives 300 x 203.
    // FormActivate repeats this with the real texts.
    setFixedSize(sizeHint().expandedTo(designSize));
}

// Only stores the corner: a box that is already open stays where it is until the next
// FormActivate.
void TAboutBox::placeBeside(const QPoint& mainTopLeft)
{
    m_mainTopLeft = mainTopLeft;
}

void TAboutBox::setProgramIcon(const QPixmap& picture)
{
    ProgramIcon->setPixmap(picture);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The box is modal, so each time it is shown is each time the operator
    // comes to it from the main window; re-placing it when they come back
    // from another program would undo a move of theirs.
    FormActivate();
    QDialog::showEvent(event);
}

// May run any number of times, since each text, the link and the size are replaced and nothing is
// added.
void TAboutBox::FormActivate()
{
    const cvlib::VersionValues& v = CvVersionInfo->values();
    setWindowTitle(about::aboutCaption(v));
    ProductNameLabel->setText(v.ProductName);
    VersionLabel->setText(about::aboutVersionText(v));
    CompanyNameLabel->setText(v.CompanyName);
    CopyrightLabel->setText(v.LegalCopyright);
    wwwLabel->setText(v.Comments);
    // Worked out once and kept, so that the cursor, the tooltip and the click all go by the same
    // address.
    m_wwwTarget = about::aboutLinkTarget(v, CvVersionInfo->WebAddress());
    wwwLabel->setCursor(m_wwwTarget.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    wwwLabel->setToolTip(m_wwwTarget);

    // The new texts have only marked the panel's own layout as stale.
    Panel1->updateGeometry();
    // Has to come after the texts and updateGeometry, because the hint is computed from them.
    // Shorter texts than last time let the box shrink again, down to the design size.
    setFixedSize(sizeHint().expandedTo(designSize));
    // Without an earlier placeBeside there is no corner and the position is left alone. A main
    // window at (100, 100) puts the box at (120, 140).
    if (m_mainTopLeft)
        move(about::aboutBoxPosition(*m_mainTopLeft));
}

void TAboutBox::OKButtonClick()
{
    accept();
}

// The version text of a release that is not a pre-release has no build number in it, so this click
// is how the operator gets to see it.
void TAboutBox::VersionLabelClick()
{
    platform::services().messageBoxes->information(about::buildNumberText(CvVersionInfo->values()));
}

void TAboutBox::wwwLabelClick()
{
    // The label emits clicked whether or not it has a link. Without this test an empty address
    // would make an invalid URL and bring up the error box.
    if (m_wwwTarget.isEmpty())
        return;
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it, and
    // openExternally answers an invalid URL with the error text.
    about::openExternally(QUrl(m_wwwTarget, QUrl::StrictMode), about::WebPageNotOpenedMessage() + m_wwwTarget);
}
