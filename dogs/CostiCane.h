#pragma once

#include "common/ui/MessageBoxes.h"
#include "common/ui/WindowKit.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class RecordList;

// The cost ledger of one dog, Costi_Cane_<n>.pro (n: the dog's record
// position): the costs in file order with their total, find, print, and one
// cost at a time added or changed. A new window for every visit, owned by the
// dog editor and shown modally; it takes the dog's name, breed and position
// from the editor's controls (txtNome, txtRazza, lblPosizione) and writes
// nothing back. A ledger that cannot be read when the window opens is said in
// a box naming the cause; the window then closes (no list, no total of 0,00).
//
// The ledger is a list like the others (see ListWindow): its lines, "Trova",
// "Stampa riepilogo" and "Modifica costo" read the file that stands at the
// ledger's path now, a file renamed over it included; find and print read
// the lines afresh and name a line that cannot be read. The total shown is
// that of the costs the list draws: read when the window opens, and again
// when the lines follow another file or a cost is drawn otherwise than the
// total counted it (another amount, or unread: the file changed in place);
// none while they cannot all be read. The total printed is that of the lines
// printed.
//
// Two pages: the list panContainer (shown first) and the cost editor panCosti;
// "Aggiungi costo" and "Modifica costo" switch to the editor, and either
// "Chiudi" closes the whole window. A saved cost shows in the list the next
// time the ledger is opened. Every line keeps its record number, so
// "Modifica costo" edits the very record the selected line came from; a
// record that cannot be read (the ledger gone included: it is not created
// again) is said in a warning and the window closes.
class TfrmCostiCane : public WindowKit::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmCostiCane(QWidget *owner = nullptr);

    // The commands, as their buttons run them.
    void openLedger(); // when the window is shown
    void addCommand();
    void editCommand();
    void saveCommand();
    void findCommand();
    void printCommand();
    void todayCommand(); // impData: today's date into txtData

    // The title of the summary that "Stampa riepilogo" prints: the lines
    // read afresh, a line of hyphens and the total of the costs they list
    // (when a line cannot be read the command names the cause and prints
    // nothing).
    QString printTitle() const;

    // The messages of the window.
    static const QString kAdded;
    static const QString kChanged;
    static const QString kEditEmptyList;
    static const QString kEditNoSelection;

    // List page
    QFrame *panContainer;
    QLabel *lblTitolo;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    RecordList *lstRecords;
    QLabel *lblTotale;
    QPushButton *btnChiudi, *btnAggiungi, *btnModifica, *btnStampa;
    // Cost editor page
    QFrame *panCosti;
    QLineEdit *txtData, *txtCausale, *txtPagatore, *txtBeneficiario, *txtImporto;
    QLabel *impData;
    QPushButton *btnSalva, *cmdClose;
    // Hidden: the ledger's path and the position of the cost being edited.
    QLabel *lblFile, *lblPosizione;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildListPage();
    void buildEditPage();
    void showEditor();
    // The ledger was not read: nothing listed, no total, and the window says
    // `cause` in a box of `kind` (Warning or Plain) once it stands, then closes.
    void notRead(const QString &cause, MessageBoxes::Kind kind);
    // Reads the costs as the list draws them and shows their total, keeping
    // the amount it counted of each (throws when they cannot be read, the
    // total shown left as it was); showTotal shows it or, unread, none.
    void countTotal();
    void showTotal();
    // Whether a cost drawn as `text` (the unread marker included) is not as
    // the total counted it; it is kept as drawn.
    bool drawnOtherwise(int row, const QString &text);
    // The printed lines: `lines`, a line of hyphens and their total.
    static QStringList summary(QStringList lines);
    QString dogText(const char *control) const;

    QString m_lastSearchText;
    // By row: the amount of each cost as the total shown counted it, or none
    // for one drawn unread since.
    std::vector<std::optional<double>> m_counted;
};
