// The main window's controls: what they are called, what they show and
// where they sit.

#include "main_form.h"

#include "artwork.h"
#include "main_form_database.h"
#include "main_form_printing_host.h"
#include "panel_fields.h"
#include "station_session.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "records/record_list_model.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

using cvlib::TCvLabeledEdit;
using records::RecordField;

namespace {

const QColor destroyRed(227, 0, 19);
// The same pair is written as #ffd6d6 and #8a0010 in the style sheet of LabelRunNote. Change both
// places together, or a tinted row no longer matches its note.
const QColor shortfallBackground(0xff, 0xd6, 0xd6);
const QColor shortfallText(0x8a, 0x00, 0x10);
constexpr int listRowHeight = 24;

// Sizes here are pixels, while formFont() below asks for 8 points. Pixel sizes stay put when the
// screen's dots per inch change and point sizes follow them, so the two helpers are not
// interchangeable.
QFont tahoma(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    // Set explicitly so a bold group caption does not reach the controls.
    font.setBold(bold);
    return font;
}

// The window's own font, for captions, buttons and choices.
QFont formFont(bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setBold(bold);
    return font;
}

// The bold 16 pixel caption font is set on the group itself, and Qt hands a parent's font down to
// its children. Controls placed inside therefore need a font of their own, set explicitly.
QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setFont(tahoma(16, true));
    return group;
}

// The button starts enabled and unconnected. Callers disable it where it must wait for something,
// and connect it themselves or leave that to setUpPrinting().
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(formFont());
    // A mnemonic marker is not part of the spoken name: a caption "&Print" is announced as
    // "Print".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Radio buttons that share a parent form one exclusive set in Qt, so the choices of a set must all
// be given the same parent here.
QRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setFont(formFont(true));
    // "&&" shows one ampersand; the accessible name is what is shown.
    radio->setAccessibleName(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    // Starts greyed out. Code can still check a disabled button, which is how a mode is already
    // chosen before the operator may change it.
    radio->setEnabled(false);
    return radio;
}

// Caption above the edit.
void placeAbove(QGridLayout* grid, int row, int column, TCvLabeledEdit* edit)
{
    // An edit and its caption are two separate widgets, so both must be placed. The pair takes two
    // rows: with row 0 the caption sits in row 0 and the edit in row 1, which is why the Clear
    // buttons go to row 1.
    grid->addWidget(edit->EditLabel(), row, column);
    grid->addWidget(edit, row + 1, column);
}

// A record whose run fell short of the supervisor's rules stands out in the
// list in the colours of its note.
class RecordRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Runs for each cell as it is drawn, so it should stay cheap.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // Must come first: the base class fills the option from the model and would overwrite
        // colours set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        // The role is asked of the cell's own index, so a row is tinted across its whole width
        // only if the model answers it for every column.
        if (index.data(records::RecordListModel::ShortfallRole).toString().isEmpty())
            return;
        option->backgroundBrush = shortfallBackground;
        // Only the ordinary text colour changes. A selected row is drawn with the palette's
        // highlight colours and still looks selected.
        option->palette.setColor(QPalette::Text, shortfallText);
    }
};

// Setting the palette alone would not be enough: a plain child widget paints no background of its
// own until autoFillBackground is on.
void fillWhite(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}

} // namespace

// The order matters. The settings component and the session come first, because the list group
// takes its model from the session and connects the search box to it. Then the groups are built,
// each storing its edits in m_fieldControls. The tab order, the session binding and
// LoadComponents() follow, since they work on controls that must exist by then, and FormCreate()
// runs last on the complete window.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    // The settings component takes its owner's name when it is made.
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(tr(" TOLM Logger"));
    setFont(formFont());
    setMinimumSize(1000, 550);

    CvIniFile = new cvlib::TCvIniFile(this);
    CvIniFile->setObjectName(QStringLiteral("CvIniFile"));
    CvIniFile->setIniFolder(QStringLiteral("TOLM"));
    // The session is a member and CvIniFile a child of the window. Members are destroyed before
    // the base class deletes the children, so the settings outlive the session made from them.
    m_session = std::make_unique<StationSession>(*CvIniFile);
    m_databaseHost = std::make_unique<MainFormDatabaseHost>(*m_session, *this);

    buildMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelMain"));
    auto* left = new QVBoxLayout;
    left->addWidget(buildCompanyGroup());
    left->addWidget(buildMediaOwnerGroup());
    left->addWidget(buildMediaInfoGroup());
    left->addStretch();

    auto* labelAndReport = new QHBoxLayout;
    // Keep the label group ahead of the report group: buildReportGroup() calls setUpPrinting(),
    // which needs the label buttons to exist.
    labelAndReport->addWidget(buildLabelGroup(), 3);
    labelAndReport->addWidget(buildReportGroup(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(buildMachineGroup());
    right->addWidget(buildModeGroup());
    right->addLayout(labelAndReport);
    right->addStretch();

    auto* upper = new QHBoxLayout;
    // Stretch 11 to 9 gives the left side about 55 percent of the width (11 of 20), as far as the
    // minimum sizes allow.
    upper->addLayout(left, 11);
    upper->addLayout(right, 9);

    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(6, 0, 6, 4);
    page->addWidget(buildTitle());
    page->addWidget(buildNoticeLines());
    page->addLayout(upper);
    // The one row of the page with a stretch, so extra window height goes to the record list and
    // the groups above keep their height.
    page->addWidget(buildMediaProcessedGroup(), 1);
    page->addWidget(buildDebugGroup());
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    setReadingOrder();
    bindSession();

    cvlib::LoadComponents(this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The list's model is the session's, which goes before the child widgets.
    ListBox->setModel(nullptr);
}

// The cast is unchecked. It holds for the fields made by makeFieldEdits(), but not for MediaType,
// whose slot holds a combo box: read m_fieldControls directly where that field may occur. Calling
// this before the field's group is built finds a slot that is not yet filled.
TCvLabeledEdit* TMainForm::edit(RecordField field) const
{
    return static_cast<TCvLabeledEdit*>(m_fieldControls[size_t(field)]);
}

// menuBar() creates the bar on first use. The bar owns the menus and the menus own their actions,
// so nothing made here is deleted by hand.
void TMainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Supervisor1 = file->addAction(tr("&Supervisor"));
    Supervisor1->setObjectName(QStringLiteral("Supervisor1"));
    connect(Supervisor1, &QAction::triggered, this, &TMainForm::Supervisor1Click);
    Exit1 = file->addAction(tr("&Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    HelpFile1 = help->addAction(tr("&Help File"));
    HelpFile1->setObjectName(QStringLiteral("HelpFile1"));
    connect(HelpFile1, &QAction::triggered, this, &TMainForm::HelpFile1Click);
    About1 = help->addAction(tr("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

QWidget* TMainForm::buildTitle()
{
    PanelTitle = new QFrame(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle"));
    fillWhite(PanelTitle);

    LabelTitle = new QLabel(tr("MEDIA MANAGEMENT INFORMATION REPORT"), PanelTitle);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setFont(tahoma(26, true));

    ImageLogo = new QLabel(PanelTitle);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(programLogo(QSize(96, 40)));
    // A label that shows only a picture has no text for a screen reader, so it is given a name.
    ImageLogo->setAccessibleName(QStringLiteral("TOLM"));

    auto* layout = new QHBoxLayout(PanelTitle);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(LabelTitle);
    layout->addStretch();
    layout->addWidget(ImageLogo);
    return PanelTitle;
}

// Builds one line that serves three notes. The viewing note and a panel with the two run notes lie
// in the same grid cell, and each note stays hidden until its text is due.
QWidget* TMainForm::buildNoticeLines()
{
    auto* lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("PanelNotices"));
    const auto makeNote = [lines](const QString& name, const QString& style) {
        auto* label = new QLabel(lines);
        label->setObjectName(name);
        label->setFont(tahoma(18, true));
        // Plain text shows characters such as < and & as they are, instead of letting Qt take a
        // note for markup.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(style);
        label->hide();
        return label;
    };
    LabelViewingRecord = makeNote(QStringLiteral("LabelViewingRecord"),
                                  QStringLiteral("QLabel { background: #dfe8f5; color: #10305a; padding: 4px; }"));
    LabelRunNote = makeNote(QStringLiteral("LabelRunNote"),
                            QStringLiteral("QLabel { background: #ffd6d6; color: #8a0010; padding: 4px; }"));
    LabelDestroyedBefore = makeNote(QStringLiteral("LabelDestroyedBefore"),
                                    QStringLiteral("QLabel { background: #ffe9a8; color: #7a2800; padding: 4px; }"));

    // The viewing line and the run's notes never show at once (viewing a
    // record ends the notes), so they share one line whose room the viewing
    // line keeps while all are hidden: nothing below them moves when one
    // comes or goes, and a second click lands on the row the first did. The
    // run's two notes share the line's width when both are up. A note
    // longer than its room is cut, whole in its tip.
    const int lineHeight = QFontMetrics(tahoma(18, true)).height() + 8;
    // The Ignored width keeps a long note from raising the window's minimum width. The 8 pixels
    // added to the font height are the padding of the style sheets, 4 above and 4 below; change
    // them together or the text is clipped.
    for (QLabel* label : {LabelViewingRecord, LabelRunNote, LabelDestroyedBefore}) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Only the viewing line keeps its room. If a run note did too, the other one shown alone
        // would get half the line instead of all of it.
        policy.setRetainSizeWhenHidden(label == LabelViewingRecord);
        label->setSizePolicy(policy);
        label->setFixedHeight(lineHeight);
    }
    // This panel is itself never hidden here; its two notes are. While both are hidden it paints
    // nothing, so the viewing line in the same cell shows through.
    auto* runNotes = new QWidget(lines);
    runNotes->setObjectName(QStringLiteral("PanelRunNotes"));
    runNotes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* runNotesLayout = new QHBoxLayout(runNotes);
    runNotesLayout->setContentsMargins(0, 0, 0, 0);
    runNotesLayout->setSpacing(4);
    // Equal stretch: a single visible note takes the full width, and two take half each, less the
    // 4 pixels between them.
    runNotesLayout->addWidget(LabelRunNote, 1);
    runNotesLayout->addWidget(LabelDestroyedBefore, 1);

    auto* layout = new QGridLayout(lines);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(LabelViewingRecord, 0, 0);
    // The same cell as the viewing line on purpose. A row of its own would make the page below
    // move as notes come and go.
    layout->addWidget(runNotes, 0, 0);
    return lines;
}

// Makes a field that the program fills and the operator only reads, such as the ones
// showMachineIdentity() writes. It returns the edit without placing it or storing it in
// m_fieldControls; both are left to the caller.
TCvLabeledEdit* TMainForm::makeMachineField(QWidget* parent, const QString& name, const QString& caption,
                                            int maxLength)
{
    auto* edit = new TCvLabeledEdit(this, parent);
    edit->setObjectName(name);
    edit->setCaption(caption);
    edit->EditLabel()->setObjectName(name + tr("Label"));
    edit->EditLabel()->setFont(formFont());
    edit->setFont(tahoma(16));
    edit->setMaxLength(maxLength);
    edit->setFormat(cvlib::fDefault);
    edit->setPersistance(false);
    edit->setIniFolder(QStringLiteral("TOLM"));
    // The operator never edits these; enabling them only lifts the grey.
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

// Makes an edit for each row of kPanelFields that belongs to the given group and files it in
// m_fieldControls under its field. Nothing is laid out here: the caller does that through edit(),
// so this must run before the first edit() call for the group.
void TMainForm::makeFieldEdits(QGroupBox* group, PanelGroup panelGroup)
{
    // Machine and Result hold values the program reports, so their edits come from
    // makeMachineField(), read-only and disabled. The other groups get editable ones.
    const bool entries = panelGroup != PanelGroup::Machine && panelGroup != PanelGroup::Result;
    for (const PanelField& panel : kPanelFields) {
        // The Type list is no edit; its group makes it.
        if (panel.group != panelGroup || panel.field == RecordField::MediaType)
            continue;
        const QString name = QString::fromLatin1(panel.objectName);
        const QString caption = panelCaption(panel);
        if (!entries) {
            m_fieldControls[size_t(panel.field)] = makeMachineField(group, name, caption, panel.maxLength);
            continue;
        }
        auto* edit = new TCvLabeledEdit(this, group);
        edit->setObjectName(name);
        edit->setCaption(caption);
        edit->EditLabel()->setObjectName(name + tr("Label"));
        edit->EditLabel()->setFont(formFont());
        edit->setFont(tahoma(16));
        edit->setMaxLength(panel.maxLength);
        edit->setFormat(cvlib::fNoComma);
        edit->setPersistance(false);
        edit->setIniFolder(QStringLiteral("TOLM"));
        m_fieldControls[size_t(panel.field)] = edit;
    }
}

// The fields named by CompanyFields() must be among those makeFieldEdits() creates here. For a
// field listed there but filed under another group in kPanelFields, edit() would return an
// unfilled slot and placeAbove() would use it.
QGroupBox* TMainForm::buildCompanyGroup()
{
    GroupBoxCompany = makeGroup(this, QStringLiteral("GroupBoxCompany"), tr("Processing Company"));
    makeFieldEdits(GroupBoxCompany, PanelGroup::Company);
    ButtonClearCompany = makeButton(GroupBoxCompany, QStringLiteral("ButtonClearCompany"), tr("Clear"),
                                    tr("Click to clear Procesing Company Data"));
    connect(ButtonClearCompany, &QPushButton::clicked, this, &TMainForm::ButtonClearCompanyClick);

    // Left to right, then the button.
    auto* grid = new QGridLayout(GroupBoxCompany);
    grid->setVerticalSpacing(2);
    int column = 0;
    for (const RecordField field : CompanyFields())
        placeAbove(grid, 0, column++, edit(field));
    // After the loop, column is one past the last edit: three fields take columns 0 to 2 and the
    // button column 3. Row 1 is the row of the edits, so the button lines up with them and not
    // with the captions.
    grid->addWidget(ButtonClearCompany, 1, column);
    return GroupBoxCompany;
}

// Built like the company group, with the same rule: what MediaOwnerFields() names must carry the
// group MediaOwner in kPanelFields.
QGroupBox* TMainForm::buildMediaOwnerGroup()
{
    GroupBoxMediaOwner = makeGroup(this, QStringLiteral("GroupBoxMediaOwner"), tr("Media Owner"));
    makeFieldEdits(GroupBoxMediaOwner, PanelGroup::MediaOwner);
    ButtonClearMedia = makeButton(GroupBoxMediaOwner, QStringLiteral("ButtonClearMedia"), tr("Clear"),
                                  tr("Click to clear Media Owner Data"));
    connect(ButtonClearMedia, &QPushButton::clicked, this, &TMainForm::ButtonClearMediaClick);

    auto* grid = new QGridLayout(GroupBoxMediaOwner);
    grid->setVerticalSpacing(2);
    int column = 0;
    for (const RecordField field : MediaOwnerFields())
        placeAbove(grid, 0, column++, edit(field));
    grid->addWidget(ButtonClearMedia, 1, column);
    return GroupBoxMediaOwner;
}

// The Type list is made by hand because it is a combo box; makeFieldEdits() skips that field and
// makes the rest of the group.
QGroupBox* TMainForm::buildMediaInfoGroup()
{
    GroupBoxMediaInfo = makeGroup(this, QStringLiteral("GroupBoxMediaInfo"), tr("Media Information"));

    const PanelField& type = panelField(RecordField::MediaType);
    LabelMediaInfoType = new QLabel(panelCaption(type), GroupBoxMediaInfo);
    LabelMediaInfoType->setObjectName(QStringLiteral("LabelMediaInfoType"));
    LabelMediaInfoType->setFont(formFont());
    ComboMediaInfoType = new QComboBox(GroupBoxMediaInfo);
    ComboMediaInfoType->setObjectName(QString::fromLatin1(type.objectName));
    ComboMediaInfoType->setFont(tahoma(16));
    ComboMediaInfoType->setEditable(true);
    // The operator may type a type that is not listed. Without NoInsert, pressing Enter would add
    // that text to the entries.
    ComboMediaInfoType->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& entry : records::kMediaTypeEntries)
        ComboMediaInfoType->addItem(entry);
    ComboMediaInfoType->setCurrentIndex(0);
    // Typed text stays as typed: no completion from the entries.
    ComboMediaInfoType->setCompleter(nullptr);
    ComboMediaInfoType->setAccessibleName(panelCaption(type));
    LabelMediaInfoType->setBuddy(ComboMediaInfoType);
    // Filed with the edits although it is none, so the tab order and font code can treat all
    // fields alike. edit() must not be used for this slot.
    m_fieldControls[size_t(RecordField::MediaType)] = ComboMediaInfoType;
    makeFieldEdits(GroupBoxMediaInfo, PanelGroup::MediaInfo);

    auto* grid = new QGridLayout(GroupBoxMediaInfo);
    grid->setVerticalSpacing(2);
    // Four columns in two bands: Type, S/N, capacity and P/N in rows 0 and 1, then class and
    // remarks in rows 3 and 4, each two columns wide. The spans are why those two are placed by
    // hand and not by placeAbove().
    grid->addWidget(LabelMediaInfoType, 0, 0);
    grid->addWidget(ComboMediaInfoType, 1, 0);
    placeAbove(grid, 0, 1, edit(RecordField::MediaSN));
    placeAbove(grid, 0, 2, edit(RecordField::MediaCapacity));
    placeAbove(grid, 0, 3, edit(RecordField::MediaPN));
    // Row 2 holds no widget; it is the 6 pixel gap between the two bands.
    grid->setRowMinimumHeight(2, 6);
    grid->addWidget(edit(RecordField::MediaClass)->EditLabel(), 3, 0, 1, 2);
    grid->addWidget(edit(RecordField::MediaClass), 4, 0, 1, 2);
    grid->addWidget(edit(RecordField::MediaRemarks)->EditLabel(), 3, 2, 1, 2);
    grid->addWidget(edit(RecordField::MediaRemarks), 4, 2, 1, 2);
    // Stretches 2, 3, 3 and 3 make 11 shares. Type gets 2 of them, class below it 5 (2 + 3) and
    // remarks 6 (3 + 3).
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 3);
    return GroupBoxMediaInfo;
}

QGroupBox* TMainForm::buildMachineGroup()
{
    GroupBoxMachine = makeGroup(this, QStringLiteral("GroupBoxMachine"),
                                tr("Degausser/Crusher Details"));
    makeFieldEdits(GroupBoxMachine, PanelGroup::Machine);
    ButtonFindFtdi = makeButton(GroupBoxMachine, QStringLiteral("ButtonFindFtdi"), tr("Find Machine"),
                                tr("Click to locate the Deguasser or Crusher Machine"));
    ButtonFindFtdi->setFont(formFont(true));
    // The slot disables this button while it searches, hides it once a machine has answered, and
    // shows and enables it again when none has.
    connect(ButtonFindFtdi, &QPushButton::clicked, this, &TMainForm::ButtonFindFtdiClick);

    // Caption at the left of each edit, two fields to a row.
    auto* grid = new QGridLayout(GroupBoxMachine);
    grid->setVerticalSpacing(4);
    const std::array<std::array<TCvLabeledEdit*, 2>, 3> pairs = {{
        {edit(RecordField::Date), edit(RecordField::Time)},
        {edit(RecordField::Machine), edit(RecordField::Model)},
        {edit(RecordField::SN), edit(RecordField::FW)},
    }};
    int row = 0;
    for (const auto& pair : pairs) {
        for (int side = 0; side < 2; ++side) {
            // Each side takes two grid columns: side 0 has its caption in column 0 and edit in 1,
            // side 1 has them in 2 and 3.
            grid->addWidget(pair[side]->EditLabel(), row, side * 2, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(pair[side], row, side * 2 + 1);
        }
        ++row;
    }
    // Three pairs have been placed, so row is 3 here. Cycles fills the left half of that row, and
    // the button spans columns 2 and 3 where a second field would be.
    grid->addWidget(edit(RecordField::Cycles)->EditLabel(), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit(RecordField::Cycles), row, 1);
    grid->addWidget(ButtonFindFtdi, row, 2, 1, 2);
    // Only the two edit columns stretch; the caption columns stay as wide as their text needs.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return GroupBoxMachine;
}

QGroupBox* TMainForm::buildModeGroup()
{
    GroupBoxMode = makeGroup(this, QStringLiteral("GroupBoxMode"), tr("Mode"));
    RadioErase = makeRadio(GroupBoxMode, QStringLiteral("RadioErase"), tr("Erase"));
    RadioCrush = makeRadio(GroupBoxMode, QStringLiteral("RadioCrush"), tr("Crush"));
    RadioEraseAndCrush = makeRadio(GroupBoxMode, QStringLiteral("RadioEraseAndCrush"),
                                   tr("Erase && Crush"));
    // Keeps one mode chosen from the start, although all three buttons are still disabled.
    RadioErase->setChecked(true);

    PanelDestroy = new QFrame(GroupBoxMode);
    PanelDestroy->setObjectName(QStringLiteral("PanelDestroy"));
    PanelDestroy->setAutoFillBackground(true);
    ButtonDestroy = makeButton(PanelDestroy, QStringLiteral("ButtonDestroy"), tr("DESTROY"));
    ButtonDestroy->setFont(tahoma(20, true));
    // Red only while it can be pressed; disabled it greys like any button.
    QPalette redText = ButtonDestroy->palette();
    redText.setColor(QPalette::Active, QPalette::ButtonText, destroyRed);
    // The inactive group needs the red as well, or the caption would lose it whenever another
    // window has the focus.
    redText.setColor(QPalette::Inactive, QPalette::ButtonText, destroyRed);
    ButtonDestroy->setPalette(redText);
    ButtonDestroy->setMinimumHeight(40);
    ButtonDestroy->setEnabled(false);
    connect(ButtonDestroy, &QPushButton::clicked, this, &TMainForm::ButtonDestroyClick);
    auto* panelLayout = new QVBoxLayout(PanelDestroy);
    panelLayout->setContentsMargins(8, 8, 8, 8);
    panelLayout->addWidget(ButtonDestroy);

    auto* choices = new QVBoxLayout;
    choices->setSpacing(2);
    choices->addWidget(RadioErase);
    choices->addWidget(RadioCrush);
    choices->addWidget(RadioEraseAndCrush);
    auto* layout = new QHBoxLayout(GroupBoxMode);
    layout->addLayout(choices);
    layout->addWidget(PanelDestroy, 1);
    return GroupBoxMode;
}

// These three buttons are only made here. Their clicks are connected by setUpPrinting(), called
// from buildReportGroup().
QGroupBox* TMainForm::buildLabelGroup()
{
    GroupBoxLabel = makeGroup(this, QStringLiteral("GroupBoxLabel"), tr("Label"));
    ButtonPrintLabel = makeButton(GroupBoxLabel, QStringLiteral("ButtonPrintLabel"), tr("Reprint"));
    ButtonPrintTestlabel = makeButton(GroupBoxLabel, QStringLiteral("ButtonPrintTestlabel"), tr("Test"));
    ButtonLabelPrintEnable = makeButton(GroupBoxLabel, QStringLiteral("ButtonLabelPrintEnable"),
                                        tr("Disable"));
    // Enabled by the first activation once the label printer is found.
    ButtonPrintLabel->setEnabled(false);
    ButtonPrintTestlabel->setEnabled(false);
    ButtonLabelPrintEnable->setEnabled(false);
    auto* layout = new QHBoxLayout(GroupBoxLabel);
    layout->addWidget(ButtonPrintLabel);
    layout->addWidget(ButtonPrintTestlabel);
    layout->addWidget(ButtonLabelPrintEnable);
    return GroupBoxLabel;
}

QGroupBox* TMainForm::buildReportGroup()
{
    GroupBoxReport = makeGroup(this, QStringLiteral("GroupBoxReport"), tr("Report"));
    ButtonPrint = makeButton(GroupBoxReport, QStringLiteral("ButtonPrint"), tr("Print"),
                             tr("Highlight record or records to be printed\r\nand click to print"));
    ButtonRefresh = makeButton(GroupBoxReport, QStringLiteral("ButtonRefresh"), tr("Resume"),
                               tr("Clcik to resume after printing"));
    ButtonCertificate =
        makeButton(GroupBoxReport, QStringLiteral("ButtonCertificate"), tr("Certificate"),
                   tr("Highlight record or records and click to make\r\none signed certificate of "
                      "sanitization for them"));
    ButtonPrint->setEnabled(false);
    ButtonCertificate->setEnabled(false);
    // The enabled state of this button doubles as a flag: ButtonFindFtdiClick() takes an enabled
    // Resume button to mean that a record is being viewed, and then does not store the operator's
    // entries. Enabling it at any other time would make that method skip the save.
    ButtonRefresh->setEnabled(false);
    // The label group is built first: both groups' buttons are connected now.
    setUpPrinting();
    connect(ButtonCertificate, &QPushButton::clicked, this, &TMainForm::ButtonCertificateClick);
    auto* layout = new QHBoxLayout(GroupBoxReport);
    layout->addWidget(ButtonPrint);
    layout->addWidget(ButtonCertificate);
    layout->addWidget(ButtonRefresh);
    return GroupBoxReport;
}

// Needs m_session, whose model fills the list and whose setSearchText() narrows it. The steps from
// the model to the header connection depend on their order.
QGroupBox* TMainForm::buildMediaProcessedGroup()
{
    GroupBoxMediaProcessed = makeGroup(this, QStringLiteral("GroupBoxMediaProcessed"),
                                       tr("Media Processed"));
    ListBox = new QTableView(GroupBoxMediaProcessed);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setAccessibleName(tr("Media Processed"));
    ListBox->setFont(tahoma(16));
    ListBox->setShowGrid(true);
    ListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several records can be selected at once, as the hints of the Print and Certificate buttons
    // promise.
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox->setWordWrap(false);
    // Tab leaves the list for the next control. Otherwise it would step from cell to cell and hold
    // up the order set by setReadingOrder().
    ListBox->setTabKeyNavigation(false);

    // Fixed heights let the view place any row without measuring the others,
    // so a list of a million records opens and scrolls at once.
    QHeaderView* rows = ListBox->verticalHeader();
    rows->setVisible(false);
    rows->setMinimumSectionSize(listRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(listRowHeight);

    QHeaderView* columns = ListBox->horizontalHeader();
    columns->setFont(tahoma(13, true));
    columns->setFixedHeight(listRowHeight);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(true);

    // Must precede the column widths: the header has no sections to resize until the view has a
    // model. The model belongs to the session, so the destructor detaches it from the view.
    ListBox->setModel(&m_session->listModel());
    ListBox->setItemDelegate(new RecordRowDelegate(ListBox));
    connect(ListBox, &QAbstractItemView::clicked, this, &TMainForm::ListBoxClick);
    // Enter on a row opens it too, so the list works from the keyboard alone.
    // Showing a record twice changes nothing, so a double click may do both.
    connect(ListBox, &QAbstractItemView::activated, this, &TMainForm::ListBoxClick);
    // Finds the smallest designed width; the list of columns must not be empty, since front() is
    // read first. Each column's own width is also kept in m_leastColumnWidths, which needs a slot
    // for every column and is raised later by SetFontSize().
    int narrowest = records::kRecordListColumns.front().width;
    for (int column = 0; column < int(records::kRecordListColumns.size()); ++column) {
        const int width = records::kRecordListColumns[column].width;
        ListBox->setColumnWidth(column, width);
        m_leastColumnWidths[size_t(column)] = width;
        narrowest = std::min(narrowest, width);
    }
    // The header knows a single minimum for all columns, so it gets the smallest one: with widths
    // 60, 90 and 40 it is 40. The limits of the single columns stay in m_leastColumnWidths.
    columns->setMinimumSectionSize(narrowest);
    // Connected after the loop above, so that setting the designed widths does not reach
    // listColumnResized().
    connect(columns, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { listColumnResized(column, newWidth); });
    // Rows scrolled into view may need more room than those before them.
    connect(ListBox->verticalScrollBar(), &QScrollBar::valueChanged, this, &TMainForm::fitListColumns);
    m_columnWidthsSave = new QTimer(this);
    m_columnWidthsSave->setSingleShot(true);
    // Starting a timer that is already pending begins its 500 ms anew, so a burst of starts ends
    // in one save and not in one per step.
    m_columnWidthsSave->setInterval(500);
    connect(m_columnWidthsSave, &QTimer::timeout, this, &TMainForm::saveListColumnWidths);

    // Said over the empty list, where the rows would be.
    LabelSearchNote = new QLabel(ListBox->viewport());
    LabelSearchNote->setObjectName(QStringLiteral("LabelSearchNote"));
    // Plain text again, so that a note is shown literally whatever characters it holds.
    LabelSearchNote->setTextFormat(Qt::PlainText);
    LabelSearchNote->setFont(tahoma(16, true));
    LabelSearchNote->setStyleSheet(QStringLiteral("QLabel { color: #10305a; padding: 8px; }"));
    LabelSearchNote->hide();
    // A layout on the viewport keeps the note at the top and centred as the list changes size.
    auto* overList = new QVBoxLayout(ListBox->viewport());
    overList->addWidget(LabelSearchNote, 0, Qt::AlignTop | Qt::AlignHCenter);

    // Typing narrows the list as the operator types.
    EditSearch = new QLineEdit(GroupBoxMediaProcessed);
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    EditSearch->setFont(formFont());
    EditSearch->setAccessibleName(tr("Search"));
    EditSearch->setPlaceholderText(tr("Record number, media S/N or P/N, media owner or date"));
    EditSearch->setClearButtonEnabled(true);
    // Fires on every change of the text, including the clear button, which sends an empty string.
    // The session goes before this edit does, and Qt drops the connection with it.
    connect(EditSearch, &QLineEdit::textChanged, m_session.get(), &StationSession::setSearchText);
    auto* searchLabel = new QLabel(tr("Search:"), GroupBoxMediaProcessed);
    searchLabel->setFont(formFont());
    searchLabel->setBuddy(EditSearch);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(EditSearch, 1);

    auto* layout = new QVBoxLayout(GroupBoxMediaProcessed);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(searchRow);
    layout->addWidget(ListBox);
    return GroupBoxMediaProcessed;
}

// Never shown by this code, yet it must be built: its fields take values like the others. Without
// it EditMachineDestroyTime, which showMachineIdentity() and ClearMachineType() use, would have no
// widget behind it.
QGroupBox* TMainForm::buildDebugGroup()
{
    Debug1 = makeGroup(this, QStringLiteral("Debug1"), QStringLiteral("Debug1"));
    makeFieldEdits(Debug1, PanelGroup::Result);
    // Kept in a member of its own instead of m_fieldControls, so edit() and the loops over
    // kPanelFields do not reach it.
    EditMachineDestroyTime = makeMachineField(Debug1, QStringLiteral("EditMachineDestroyTime"),
                                              tr("Destroy Time"), 100);
    auto* layout = new QHBoxLayout(Debug1);
    for (const RecordField field : {RecordField::CapacitorVoltage, RecordField::MagneticFieldGauss, RecordField::Result}) {
        layout->addWidget(edit(field)->EditLabel());
        layout->addWidget(edit(field));
    }
    layout->addWidget(EditMachineDestroyTime->EditLabel());
    layout->addWidget(EditMachineDestroyTime);
    // Hidden explicitly, so showing the window does not bring it up, and a hidden widget takes no
    // room in the page layout.
    Debug1->setVisible(false);
    Debug1->setEnabled(false);
    return Debug1;
}

// Tab follows the row order of kPanelFields within a group, not the positions in the grids, so
// reordering that table changes it too. The Result group is left out because its box is hidden.
// All groups must have been built before.
void TMainForm::setReadingOrder()
{
    QList<QWidget*> order;
    const auto addGroup = [&](PanelGroup group) {
        for (const PanelField& panel : kPanelFields) {
            if (panel.group == group)
                order.append(m_fieldControls[size_t(panel.field)]);
        }
    };
    addGroup(PanelGroup::Company);
    order.append(ButtonClearCompany);
    addGroup(PanelGroup::MediaOwner);
    order.append(ButtonClearMedia);
    addGroup(PanelGroup::MediaInfo);
    addGroup(PanelGroup::Machine);
    order += {ButtonFindFtdi, RadioErase, RadioCrush, RadioEraseAndCrush, ButtonDestroy,
              ButtonPrintLabel, ButtonPrintTestlabel, ButtonLabelPrintEnable, ButtonPrint, ButtonCertificate, ButtonRefresh, EditSearch, ListBox};
    // Each call puts the second widget right after the first, so the pairs run from front to back:
    // A, B, C gives (A, B) and then (B, C).
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Raises the main fields to 12 points, then works out how narrow each list column may become with
// the fonts now in use. The measuring must follow the font change. All groups must exist, and the
// list must have its model.
void TMainForm::SetFontSize()
{
    QList<QWidget*> twelvePoint = {GroupBoxCompany, GroupBoxMediaOwner, GroupBoxMediaProcessed, GroupBoxMachine,
                                   edit(RecordField::Date)->EditLabel(), ListBox};
    // The Degaussing on Site and Cycles edits keep their designed size.
    for (const RecordField field :
         {RecordField::Date, RecordField::Time, RecordField::Machine, RecordField::Model, RecordField::SN,
          RecordField::FW, RecordField::Company, RecordField::Operator, RecordField::Supervisor,
          RecordField::MediaOwner, RecordField::MediaDepartment, RecordField::MediaType, RecordField::MediaSN,
          RecordField::MediaCapacity, RecordField::MediaPN, RecordField::MediaClass, RecordField::MediaRemarks})
        twelvePoint.append(m_fieldControls[size_t(field)]);
    for (QWidget* widget : twelvePoint) {
        // Works on a copy of the widget's font, so family and weight stay and only the size
        // changes. The point size replaces the pixel size set earlier; at 96 dots per inch, 12
        // points come to 16 pixels (12 × 96 / 72).
        QFont font = widget->font();
        font.setPointSize(12);
        widget->setFont(font);
    }

    // The designed widths are minimums: where this system's fonts or month
    // names run wider, the Date and Time columns grow so they are never cut.
    const QFontMetrics items(ListBox->font());
    const int padding = 2 * items.averageCharWidth();
    int dateWidth = 0;
    for (int month = 1; month <= 12; ++month) {
        // Every month has a 28th, so all twelve dates are valid, and the day has two digits. The
        // year only has to supply four digits.
        const QString date = clockDateText(QDateTime(QDate(2026, month, 28), QTime(12, 0)));
        dateWidth = std::max(dateWidth, items.horizontalAdvance(QLatin1Char(' ') + date));
    }
    const int timeWidth = items.horizontalAdvance(QStringLiteral(" 23:59:59"));
    // Indices 1 and 2 are the Date and Time columns, so this depends on the order of
    // kRecordListColumns. The maximum only widens: with a least width of 90, a date of 98 plus 14
    // padding gives 112, while 70 plus 14 leaves it at 90.
    m_leastColumnWidths[1] = std::max(m_leastColumnWidths[1], dateWidth + padding);
    m_leastColumnWidths[2] = std::max(m_leastColumnWidths[2], timeWidth + padding);

    // So are the headings, which run longer in some languages.
    const QHeaderView* header = ListBox->horizontalHeader();
    const QFontMetrics headings(header->font());
    const int headingPadding = 2 * headings.averageCharWidth();
    // Measured with the header's own bold font, not the list's. Taking the maximum again keeps
    // what the Date and Time step above has already gained.
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = ListBox->model()->headerData(column, Qt::Horizontal).toString();
        m_leastColumnWidths[size_t(column)] =
            std::max(m_leastColumnWidths[size_t(column)], headings.horizontalAdvance(heading) + headingPadding);
    }

    // The widths the operator set at an earlier run come back.
    m_operatorColumnWidths = parseListColumnWidths(CvIniFile->String2());
    // Comes last, when the least widths and the operator's saved widths are both in place.
    fitListColumns();
}

} // namespace app
