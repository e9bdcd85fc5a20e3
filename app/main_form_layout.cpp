// The main window's controls: what they are called, what they show and
// where they sit.

#include "main_form.h"

#include "artwork.h"

#include "cvlib/cv_component.h"
#include "cvlib/cv_ini_file.h"
#include "cvlib/cv_labeled_edit.h"
#include "machine/d2xx_ansi_unit.h"
#include "platform/services.h"
#include "records/record_list_model.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

using cvlib::TCvLabeledEdit;

namespace {

const QColor destroyRed(227, 0, 19);
constexpr int clockIntervalMs = 1000;
constexpr int listRowHeight = 24;
constexpr char clockPlaceholder[] = "- - - -";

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

QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setFont(tahoma(16, true));
    return group;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(formFont());
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& caption)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setFont(formFont(true));
    // "&&" shows one ampersand; the accessible name is what is shown.
    radio->setAccessibleName(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    radio->setEnabled(false);
    return radio;
}

// Caption above the edit.
void placeAbove(QGridLayout* grid, int row, int column, TCvLabeledEdit* edit)
{
    grid->addWidget(edit->EditLabel(), row, column);
    grid->addWidget(edit, row + 1, column);
}

void fillWhite(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    // The settings component takes its owner's name when it is made.
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral(" TOLM Logger"));
    setFont(formFont());
    setMinimumSize(1000, 550);

    CvIniFile = new cvlib::TCvIniFile(this);
    CvIniFile->setObjectName(QStringLiteral("CvIniFile"));
    CvIniFile->setIniFolder(QStringLiteral("TOLM"));
    CvIniFile->setString0(QStringLiteral("Brother QL-700"));
    CvIniFile->setString1(QStringLiteral("Path"));

    TimerTime = new QTimer(this);
    TimerTime->setObjectName(QStringLiteral("TimerTime"));
    TimerTime->setInterval(clockIntervalMs);
    connect(TimerTime, &QTimer::timeout, this, &TMainForm::TimerTimeTimer);

    buildMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelMain"));
    auto* left = new QVBoxLayout;
    left->addWidget(buildCompanyGroup());
    left->addWidget(buildMediaOwnerGroup());
    left->addWidget(buildMediaInfoGroup());
    left->addStretch();

    auto* labelAndReport = new QHBoxLayout;
    labelAndReport->addWidget(buildLabelGroup(), 3);
    labelAndReport->addWidget(buildReportGroup(), 2);
    auto* right = new QVBoxLayout;
    right->addWidget(buildMachineGroup());
    right->addWidget(buildModeGroup());
    right->addLayout(labelAndReport);
    right->addStretch();

    auto* upper = new QHBoxLayout;
    upper->addLayout(left, 11);
    upper->addLayout(right, 9);

    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(6, 0, 6, 4);
    page->addWidget(buildTitle());
    page->addLayout(upper);
    page->addWidget(buildMediaProcessedGroup(), 1);
    page->addWidget(buildDebugGroup());
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    UserFields = {EditCompanyName, EditCompanyOperator, EditCompanySupervisor,
                  EditCompanySite, EditMediaOwnerCompany, EditMediaOwnerDepartment};
    MediaInfoFields = {EditMediaInfoSN, EditMediaInfoCapacity, EditMediaInfoPN,
                       EditMediaInfoClass, EditMediaInfoRemarks};
    MachineFields = {EditDate, EditTime, EditMachineType, EditMachineModel,
                     EditMachineSN, EditMachineFW, EditMachineCycles};
    ResultFields = {EditCapacitorVoltage, EditMagneticFieldGuass, EditResult};

    setReadingOrder();

    const platform::Services& services = platform::services();
    if (services.bridge && services.clock)
        UsbLink = std::make_unique<machine::D2XXAnsiUnit>(*services.bridge, *services.clock);

    cvlib::LoadComponents(this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The list model reads RecordLines, which goes before the child widgets.
    ListBox->setModel(nullptr);
    delete ListModel;
    ListModel = nullptr;
}

void TMainForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Supervisor1 = file->addAction(QStringLiteral("&Supervisor"));
    Supervisor1->setObjectName(QStringLiteral("Supervisor1"));
    connect(Supervisor1, &QAction::triggered, this, &TMainForm::Supervisor1Click);
    Exit1 = file->addAction(QStringLiteral("&Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    HelpFile1 = help->addAction(QStringLiteral("&Help File"));
    HelpFile1->setObjectName(QStringLiteral("HelpFile1"));
    connect(HelpFile1, &QAction::triggered, this, &TMainForm::HelpFile1Click);
    About1 = help->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

QWidget* TMainForm::buildTitle()
{
    PanelTitle = new QFrame(this);
    PanelTitle->setObjectName(QStringLiteral("PanelTitle"));
    fillWhite(PanelTitle);

    LabelTitle = new QLabel(QStringLiteral("MEDIA MANAGEMENT INFORMATION REPORT"), PanelTitle);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setFont(tahoma(26, true));

    ImageLogo = new QLabel(PanelTitle);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setPixmap(programLogo(QSize(96, 40)));
    ImageLogo->setAccessibleName(QStringLiteral("TOLM"));

    auto* layout = new QHBoxLayout(PanelTitle);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(LabelTitle);
    layout->addStretch();
    layout->addWidget(ImageLogo);
    return PanelTitle;
}

TCvLabeledEdit* TMainForm::makeEntryField(QWidget* parent, const QString& name, const QString& caption,
                                          int maxLength)
{
    auto* edit = new TCvLabeledEdit(this, parent);
    edit->setObjectName(name);
    edit->setCaption(caption);
    edit->EditLabel()->setObjectName(name + QStringLiteral("Label"));
    edit->EditLabel()->setFont(formFont());
    edit->setFont(tahoma(16));
    edit->setMaxLength(maxLength);
    edit->setFormat(cvlib::fNoComma);
    edit->setPersistance(false);
    edit->setIniFolder(QStringLiteral("TOLM"));
    return edit;
}

TCvLabeledEdit* TMainForm::makeMachineField(QWidget* parent, const QString& name, const QString& caption)
{
    auto* edit = new TCvLabeledEdit(this, parent);
    edit->setObjectName(name);
    edit->setCaption(caption);
    edit->EditLabel()->setObjectName(name + QStringLiteral("Label"));
    edit->EditLabel()->setFont(formFont());
    edit->setFont(tahoma(16));
    edit->setMaxLength(100);
    edit->setFormat(cvlib::fDefault);
    edit->setPersistance(false);
    edit->setIniFolder(QStringLiteral("TOLM"));
    // The operator never edits these; enabling them only lifts the grey.
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

QGroupBox* TMainForm::buildCompanyGroup()
{
    GroupBoxCompany = makeGroup(this, QStringLiteral("GroupBoxCompany"), QStringLiteral("Processing Company"));
    EditCompanyName = makeEntryField(GroupBoxCompany, QStringLiteral("EditCompanyName"),
                                     QStringLiteral("Company Name"), 200);
    EditCompanyOperator = makeEntryField(GroupBoxCompany, QStringLiteral("EditCompanyOperator"),
                                         QStringLiteral("Operator"), 200);
    EditCompanySupervisor = makeEntryField(GroupBoxCompany, QStringLiteral("EditCompanySupervisor"),
                                           QStringLiteral("Supervisor"), 200);
    EditCompanySite = makeEntryField(GroupBoxCompany, QStringLiteral("EditCompanySite"),
                                     QStringLiteral("Degaussing on Site"), 200);
    ButtonClearCompany = makeButton(GroupBoxCompany, QStringLiteral("ButtonClearCompany"), QStringLiteral("Clear"),
                                    QStringLiteral("Click to clear Procesing Company Data"));
    connect(ButtonClearCompany, &QPushButton::clicked, this, &TMainForm::ButtonClearCompanyClick);

    auto* grid = new QGridLayout(GroupBoxCompany);
    grid->setVerticalSpacing(2);
    placeAbove(grid, 0, 0, EditCompanyName);
    placeAbove(grid, 0, 1, EditCompanyOperator);
    placeAbove(grid, 0, 2, EditCompanySupervisor);
    placeAbove(grid, 0, 3, EditCompanySite);
    grid->addWidget(ButtonClearCompany, 1, 4);
    return GroupBoxCompany;
}

QGroupBox* TMainForm::buildMediaOwnerGroup()
{
    GroupBoxMediaOwner = makeGroup(this, QStringLiteral("GroupBoxMediaOwner"), QStringLiteral("Media Owner"));
    EditMediaOwnerCompany = makeEntryField(GroupBoxMediaOwner, QStringLiteral("EditMediaOwnerCompany"),
                                           QStringLiteral("Company Name"), 200);
    EditMediaOwnerDepartment = makeEntryField(GroupBoxMediaOwner, QStringLiteral("EditMediaOwnerDepartment"),
                                              QStringLiteral("Department"), 200);
    ButtonClearMedia = makeButton(GroupBoxMediaOwner, QStringLiteral("ButtonClearMedia"), QStringLiteral("Clear"),
                                  QStringLiteral("Click to clear Media Owner Data"));
    connect(ButtonClearMedia, &QPushButton::clicked, this, &TMainForm::ButtonClearMediaClick);

    auto* grid = new QGridLayout(GroupBoxMediaOwner);
    grid->setVerticalSpacing(2);
    placeAbove(grid, 0, 0, EditMediaOwnerCompany);
    placeAbove(grid, 0, 1, EditMediaOwnerDepartment);
    grid->addWidget(ButtonClearMedia, 1, 2);
    return GroupBoxMediaOwner;
}

QGroupBox* TMainForm::buildMediaInfoGroup()
{
    GroupBoxMediaInfo = makeGroup(this, QStringLiteral("GroupBoxMediaInfo"), QStringLiteral("Media Information"));

    LabelMediaInfoType = new QLabel(QStringLiteral("Type"), GroupBoxMediaInfo);
    LabelMediaInfoType->setObjectName(QStringLiteral("LabelMediaInfoType"));
    LabelMediaInfoType->setFont(formFont());
    ComboMediaInfoType = new QComboBox(GroupBoxMediaInfo);
    ComboMediaInfoType->setObjectName(QStringLiteral("ComboMediaInfoType"));
    ComboMediaInfoType->setFont(tahoma(16));
    ComboMediaInfoType->setEditable(true);
    ComboMediaInfoType->setInsertPolicy(QComboBox::NoInsert);
    ComboMediaInfoType->addItems({QStringLiteral("HDD"), QStringLiteral("SSD"), QStringLiteral("Tape")});
    ComboMediaInfoType->setCurrentIndex(0);
    // Typed text stays as typed: no completion from the entries.
    ComboMediaInfoType->setCompleter(nullptr);
    ComboMediaInfoType->setAccessibleName(QStringLiteral("Type"));
    LabelMediaInfoType->setBuddy(ComboMediaInfoType);

    EditMediaInfoSN = makeEntryField(GroupBoxMediaInfo, QStringLiteral("EditMediaInfoSN"),
                                     QStringLiteral("Serial No."), 200);
    EditMediaInfoCapacity = makeEntryField(GroupBoxMediaInfo, QStringLiteral("EditMediaInfoCapacity"),
                                           QStringLiteral("Capacity"), 100);
    EditMediaInfoPN = makeEntryField(GroupBoxMediaInfo, QStringLiteral("EditMediaInfoPN"),
                                     QStringLiteral("Part Number"), 100);
    EditMediaInfoClass = makeEntryField(GroupBoxMediaInfo, QStringLiteral("EditMediaInfoClass"),
                                        QStringLiteral("Security Classification"), 200);
    EditMediaInfoRemarks = makeEntryField(GroupBoxMediaInfo, QStringLiteral("EditMediaInfoRemarks"),
                                          QStringLiteral("Remarks"), 200);

    auto* grid = new QGridLayout(GroupBoxMediaInfo);
    grid->setVerticalSpacing(2);
    grid->addWidget(LabelMediaInfoType, 0, 0);
    grid->addWidget(ComboMediaInfoType, 1, 0);
    placeAbove(grid, 0, 1, EditMediaInfoSN);
    placeAbove(grid, 0, 2, EditMediaInfoCapacity);
    placeAbove(grid, 0, 3, EditMediaInfoPN);
    grid->setRowMinimumHeight(2, 6);
    grid->addWidget(EditMediaInfoClass->EditLabel(), 3, 0, 1, 2);
    grid->addWidget(EditMediaInfoClass, 4, 0, 1, 2);
    grid->addWidget(EditMediaInfoRemarks->EditLabel(), 3, 2, 1, 2);
    grid->addWidget(EditMediaInfoRemarks, 4, 2, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(3, 3);
    return GroupBoxMediaInfo;
}

QGroupBox* TMainForm::buildMachineGroup()
{
    GroupBoxMachine = makeGroup(this, QStringLiteral("GroupBoxMachine"),
                                QStringLiteral("Degausser/Crusher Details"));
    EditDate = makeMachineField(GroupBoxMachine, QStringLiteral("EditDate"), QStringLiteral("Date"));
    EditTime = makeMachineField(GroupBoxMachine, QStringLiteral("EditTime"), QStringLiteral("Time"));
    EditDate->setText(QLatin1String(clockPlaceholder));
    EditTime->setText(QLatin1String(clockPlaceholder));
    EditMachineType = makeMachineField(GroupBoxMachine, QStringLiteral("EditMachineType"),
                                       QStringLiteral("Degausser/Crusher"));
    EditMachineModel = makeMachineField(GroupBoxMachine, QStringLiteral("EditMachineModel"),
                                        QStringLiteral("Model"));
    EditMachineSN = makeMachineField(GroupBoxMachine, QStringLiteral("EditMachineSN"),
                                     QStringLiteral("Serial No."));
    EditMachineFW = makeMachineField(GroupBoxMachine, QStringLiteral("EditMachineFW"),
                                     QStringLiteral("Firmware Version"));
    EditMachineCycles = makeMachineField(GroupBoxMachine, QStringLiteral("EditMachineCycles"),
                                         QStringLiteral("Cycles"));
    ButtonFindFtdi = makeButton(GroupBoxMachine, QStringLiteral("ButtonFindFtdi"), QStringLiteral("Find Machine"),
                                QStringLiteral("Click to locate the Deguasser or Crusher Machine"));
    ButtonFindFtdi->setFont(formFont(true));
    connect(ButtonFindFtdi, &QPushButton::clicked, this, &TMainForm::ButtonFindFtdiClick);

    // Caption at the left of each edit, two fields to a row.
    auto* grid = new QGridLayout(GroupBoxMachine);
    grid->setVerticalSpacing(4);
    const std::array<std::array<TCvLabeledEdit*, 2>, 3> pairs = {{
        {EditDate, EditTime},
        {EditMachineType, EditMachineModel},
        {EditMachineSN, EditMachineFW},
    }};
    int row = 0;
    for (const auto& pair : pairs) {
        for (int side = 0; side < 2; ++side) {
            grid->addWidget(pair[side]->EditLabel(), row, side * 2, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(pair[side], row, side * 2 + 1);
        }
        ++row;
    }
    grid->addWidget(EditMachineCycles->EditLabel(), row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(EditMachineCycles, row, 1);
    grid->addWidget(ButtonFindFtdi, row, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return GroupBoxMachine;
}

QGroupBox* TMainForm::buildModeGroup()
{
    GroupBoxMode = makeGroup(this, QStringLiteral("GroupBoxMode"), QStringLiteral("Mode"));
    RadioErase = makeRadio(GroupBoxMode, QStringLiteral("RadioErase"), QStringLiteral("Erase"));
    RadioCrush = makeRadio(GroupBoxMode, QStringLiteral("RadioCrush"), QStringLiteral("Crush"));
    RadioEraseAndCrush = makeRadio(GroupBoxMode, QStringLiteral("RadioEraseAndCrush"),
                                   QStringLiteral("Erase && Crush"));
    RadioErase->setChecked(true);

    PanelDestroy = new QFrame(GroupBoxMode);
    PanelDestroy->setObjectName(QStringLiteral("PanelDestroy"));
    PanelDestroy->setAutoFillBackground(true);
    ButtonDestroy = makeButton(PanelDestroy, QStringLiteral("ButtonDestroy"), QStringLiteral("DESTROY"));
    ButtonDestroy->setFont(tahoma(20, true));
    QPalette redText = ButtonDestroy->palette();
    redText.setColor(QPalette::ButtonText, destroyRed);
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

QGroupBox* TMainForm::buildLabelGroup()
{
    GroupBoxLabel = makeGroup(this, QStringLiteral("GroupBoxLabel"), QStringLiteral("Label"));
    ButtonPrintLabel = makeButton(GroupBoxLabel, QStringLiteral("ButtonPrintLabel"), QStringLiteral("Reprint"));
    ButtonPrintTestlabel = makeButton(GroupBoxLabel, QStringLiteral("ButtonPrintTestlabel"), QStringLiteral("Test"));
    ButtonLabelPrintEnable = makeButton(GroupBoxLabel, QStringLiteral("ButtonLabelPrintEnable"),
                                        QStringLiteral("Disable"));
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
    GroupBoxReport = makeGroup(this, QStringLiteral("GroupBoxReport"), QStringLiteral("Report"));
    ButtonPrint = makeButton(GroupBoxReport, QStringLiteral("ButtonPrint"), QStringLiteral("Print"),
                             QStringLiteral("Highlight record or records to be printed\r\nand click to print"));
    ButtonRefresh = makeButton(GroupBoxReport, QStringLiteral("ButtonRefresh"), QStringLiteral("Resume"),
                               QStringLiteral("Clcik to resume after printing"));
    ButtonPrint->setEnabled(false);
    ButtonRefresh->setEnabled(false);
    // The label group is built first: both groups' buttons are connected now.
    setUpPrinting();
    auto* layout = new QHBoxLayout(GroupBoxReport);
    layout->addWidget(ButtonPrint);
    layout->addWidget(ButtonRefresh);
    return GroupBoxReport;
}

QGroupBox* TMainForm::buildMediaProcessedGroup()
{
    GroupBoxMediaProcessed = makeGroup(this, QStringLiteral("GroupBoxMediaProcessed"),
                                       QStringLiteral("Media Processed"));
    ListBox = new QTableView(GroupBoxMediaProcessed);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setAccessibleName(QStringLiteral("Media Processed"));
    ListBox->setFont(tahoma(16));
    ListBox->setShowGrid(true);
    ListBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox->setWordWrap(false);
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

    ListModel = new records::RecordListModel(RecordLines, this);
    ListBox->setModel(ListModel);
    connect(ListBox, &QAbstractItemView::clicked, this, &TMainForm::ListBoxClick);
    // Enter on a row opens it too, so the list works from the keyboard alone.
    // Showing a record twice changes nothing, so a double click may do both.
    connect(ListBox, &QAbstractItemView::activated, this, &TMainForm::ListBoxClick);
    int narrowest = records::kRecordListColumns.front().width;
    for (int column = 0; column < int(records::kRecordListColumns.size()); ++column) {
        const int width = records::kRecordListColumns[column].width;
        ListBox->setColumnWidth(column, width);
        narrowest = std::min(narrowest, width);
    }
    columns->setMinimumSectionSize(narrowest);

    auto* layout = new QVBoxLayout(GroupBoxMediaProcessed);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ListBox);
    return GroupBoxMediaProcessed;
}

QGroupBox* TMainForm::buildDebugGroup()
{
    Debug1 = makeGroup(this, QStringLiteral("Debug1"), QStringLiteral("Debug1"));
    EditCapacitorVoltage = makeMachineField(Debug1, QStringLiteral("EditCapacitorVoltage"), QStringLiteral("Volts"));
    EditMagneticFieldGuass = makeMachineField(Debug1, QStringLiteral("EditMagneticFieldGuass"),
                                              QStringLiteral("Guass"));
    EditResult = makeMachineField(Debug1, QStringLiteral("EditResult"), QStringLiteral("Result"));
    EditResult->setText(QStringLiteral("TEST Degauassed Crushed "));
    EditMachineDestroyTime = makeMachineField(Debug1, QStringLiteral("EditMachineDestroyTime"),
                                              QStringLiteral("Destroy Time"));
    auto* layout = new QHBoxLayout(Debug1);
    for (TCvLabeledEdit* edit : {EditCapacitorVoltage, EditMagneticFieldGuass, EditResult, EditMachineDestroyTime}) {
        layout->addWidget(edit->EditLabel());
        layout->addWidget(edit);
    }
    Debug1->setVisible(false);
    Debug1->setEnabled(false);
    return Debug1;
}

void TMainForm::setReadingOrder()
{
    const QList<QWidget*> order = {
        EditCompanyName, EditCompanyOperator, EditCompanySupervisor, EditCompanySite, ButtonClearCompany,
        EditMediaOwnerCompany, EditMediaOwnerDepartment, ButtonClearMedia,
        ComboMediaInfoType, EditMediaInfoSN, EditMediaInfoCapacity, EditMediaInfoPN,
        EditMediaInfoClass, EditMediaInfoRemarks,
        EditDate, EditTime, EditMachineType, EditMachineModel, EditMachineSN, EditMachineFW, EditMachineCycles,
        ButtonFindFtdi,
        RadioErase, RadioCrush, RadioEraseAndCrush, ButtonDestroy,
        ButtonPrintLabel, ButtonPrintTestlabel, ButtonLabelPrintEnable,
        ButtonPrint, ButtonRefresh,
        ListBox,
    };
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TMainForm::SetFontSize()
{
    const QList<QWidget*> twelvePoint = {
        GroupBoxCompany, GroupBoxMediaOwner, GroupBoxMediaProcessed, GroupBoxMachine,
        EditDate->EditLabel(),
        EditDate, EditTime, EditMachineType, EditMachineModel, EditMachineSN, EditMachineFW,
        EditCompanyName, EditCompanyOperator, EditCompanySupervisor,
        EditMediaOwnerCompany, EditMediaOwnerDepartment,
        ComboMediaInfoType,
        EditMediaInfoSN, EditMediaInfoCapacity, EditMediaInfoPN, EditMediaInfoClass, EditMediaInfoRemarks,
        ListBox,
    };
    for (QWidget* widget : twelvePoint) {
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
        const QString date = QLocale().toString(QDate(2026, month, 28), QStringLiteral("dd MMM yyyy"));
        dateWidth = std::max(dateWidth, items.horizontalAdvance(QLatin1Char(' ') + date));
    }
    const int timeWidth = items.horizontalAdvance(QStringLiteral(" 23:59:59"));
    ListBox->setColumnWidth(1, std::max(ListBox->columnWidth(1), dateWidth + padding));
    ListBox->setColumnWidth(2, std::max(ListBox->columnWidth(2), timeWidth + padding));
}

} // namespace app
