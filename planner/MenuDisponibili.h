#pragma once

#include "common/ArchiveFile.h"
#include "common/ui/ListingModel.h"
#include "common/ui/WindowKit.h"
#include "planner/core/BoxChoice.h"

#include <QListView>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The chooser's list of boxes: one line per box, made when it is drawn or
// picked, each standing for its record of the box archive.
class BoxChoiceModel : public ListingModel
{
    Q_OBJECT
public:
    using ListingModel::ListingModel;

    QVariant data(const QModelIndex &index, int role) const override;
};

// `lstRecords`: the list with its current line (-1 for none); making a line
// current selects it alone.
class BoxChoiceList : public QListView
{
    Q_OBJECT
public:
    explicit BoxChoiceList(QWidget *parent = nullptr);

    BoxChoiceModel *lines() const { return m_model; }
    int count() const { return m_model->rowCount(); }
    QString text(int row) const { return m_model->text(row); }
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    BoxChoiceModel *m_model;
};

// The planner's chooser of year and box: lists the bookable boxes of
// Box_Cani.pro, takes a year and a box and opens the planner on the file of
// that box and year. It keeps the planner file path and the picked box in its
// hidden labels, which the planner reads when it opens and when it saves, so
// it stays alive, hidden, while the planner is open.
class TfrmMenuDisponibili : public WindowKit::MainWindowBase
{
    Q_OBJECT
public:
    explicit TfrmMenuDisponibili(QWidget *parent = nullptr);

    // The chooser's messages.
    static QString yearWarning();
    static QString emptyListWarning();
    static QString selectBoxWarning();
    static QString boxNameWarning();
    // The planner file of the picked box and year is shorter than one record.
    static QString shortFileWarning();
    // The line above the list: what to do, or that the list was not read.
    static QString informationText();
    static QString listNotReadText();
    // The box of an archive failure, with the message that names its cause:
    // a warning when the user can put it right (the archive in use by another
    // workstation, an entry at the journal's place), an error otherwise.
    static void reportFailure(ArchiveFailureCause cause, const QString &message, QWidget *parent);

    // "Apri": reads the list of boxes again when it could not be read when
    // the chooser was shown; the planner opens only on a file it has read
    // whole (or a new one) and can save (not kept busy by another
    // workstation, no entry other than a plain file at its journal's place);
    // otherwise the chooser says why and stays.
    void btnApriFattureClick();

    QFrame *panContainer;
    // The background rectangles (made by the layout table).
    QWidget *shpContainer, *shpTitle, *bkgTitle, *shpBody, *shpAnnoFatture, *bkgBianco03, *bkgBianco04;
    QLabel *icoTitolo, *icoLetto, *lblInformazioni, *titAnno, *icoMano, *imgGuida, *imgEsci;
    QLineEdit *txtAnnoFatture;
    QPushButton *btnApriFatture;
    BoxChoiceList *lstRecords;
    QLabel *lblMemory, *lblBox, *lblDimensioni, *lblCapacita, *lblPrezzo, *lblFile;

protected:
    void showEvent(QShowEvent *event) override;
    void onClosed() override;

private:
    void formShow();
    // Reads the list of boxes afresh (nothing picked); a failure is reported
    // (at once, or once the window stands when it is being shown) and leaves
    // the list empty, marked as not read. Returns whether it read.
    enum class Telling { Now, OnceShown };
    bool readList(Telling telling = Telling::Now);
    // Picks the box of line `row` (nothing for no line): its fields from its
    // record. readPick throws when the record cannot be read, nothing picked;
    // pick, on every change of the current line, leaves that for "Apri".
    void pick(int row);
    void readPick(int row);
    void unpick(); // no box picked: its fields empty, the hand hidden

    bool m_picked = false;
    bool m_listRead = false;
};

extern TfrmMenuDisponibili *frmMenuDisponibili;
