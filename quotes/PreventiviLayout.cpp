/*
 * Builds the geometry of the quote editor window as plain data. Each control, caption and coloured
 * rectangle is an Item that names its parent, position and size and, where needed, its kind, font,
 * colours and alignment. table() appends the command bar, then the white section with its three
 * header panels, then six overlapping pages of five item rows each, then the totals and notes, and
 * finally the Tab order of the first page. hintBarTable() holds panContainer itself, its
 * background and the info strip, and shapes() gathers the rectangle names of both tables. Every
 * name built from a pattern goes through keep(), so its pointer outlives the table that holds it.
 */
#include "quotes/PreventiviLayout.h"

#include "common/ui/Style.h"

#include <set>
#include <string>

namespace PreventiviLayout
{

namespace
{

using Layout::Font;
using Layout::Item;
using Layout::Kind;

constexpr Font kCaption { "Verdana", 8, true };
constexpr Font kHeaderEdit { "Verdana", 10 };
constexpr Font kRowEdit = Layout::ShortEditFont; // the rows' edits and numbers, 22 units high
constexpr Font kCommand { "Tahoma", 8.5, true };
// Height shared by the edit rows; a 13-high caption plus this height gives the 35-unit pitch of
// the header fields.
constexpr qreal kEditHeight = 22;
constexpr int kAlignRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kAlignCentre = Qt::AlignCenter;

// Names made from a pattern (the 30 rows, the six pages) live as long as
// the program: a table keeps only pointers to them.
const char *keep(const QString &name)
{
    // A node-based set, so each element's c_str() stays valid when later names are inserted.
    // Inserting a name already present returns the stored copy, so building a table again
    // (shapes() does) adds nothing and gives the same pointer for the same name.
    static std::set<std::string> names;
    return names.insert(name.toStdString()).first->c_str();
}

QString two(int n)
{
    // Zero-padded to at least two decimal digits, so 1 gives "01" and 30 gives "30".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The command groups along the top (y 16, 57 high, x 16 to 976): each group
// on its rectangle, the buttons 4 units apart inside it; a row without a
// name is the navigation strip.
struct Command {
    const char *name;
    // The button's width. For the strip entry it is the whole strip's width, which only sizes the
    // group.
    qreal width;
};
struct Group {
    const char *shape;
    QList<Command> commands;
};

// The bar offers 976 - 16 = 960 units, which addCommandBar shares out between the groups.
constexpr qreal kBarLeft = 16, kBarTop = 16, kBarHeight = 57, kBarRight = 976;
constexpr qreal kButtonTop = 28, kButtonHeight = 32, kGroupPadding = 4, kButtonSpacing = 4;

// The navigation strip: first, previous, the position, next, last.
constexpr qreal kArrow = 30, kPosition = 56;

const QList<Group> &groups()
{
    // Order here is left-to-right order on the bar. The record entry is 4*30 + 56 + 4*4 = 192
    // wide: the strip's five pieces plus the four gaps between them.
    static const QList<Group> table = {
        { "shpNuovo", { { "cmdNuovo", 56 }, { "cmdSalva", 52 }, { "cmdTrova", 54 }, { "cmdSospese", 64 } } },
        { "shpStampa", { { "cmdAnteprima", 80 }, { "cmdStampa", 62 }, { "cmdPDF", 42 } } },
        { "shpRecord", { { nullptr, 4 * kArrow + kPosition + 4 * kButtonSpacing } } },
        { "shpNumerazione", { { "cmdNumerazione", 94 }, { "cmdEsporta", 68 } } },
        { "shpEsci", { { "cmdGuida", 58 }, { "cmdEsci", 48 } } },
    };
    return table;
}

void addCommandBar(QList<Item> &items)
{
    QList<qreal> widths;
    qreal used = 0;
    for (const Group &g : groups()) {
        // A group is both paddings, plus the gaps between its buttons, plus the buttons. For
        // shpNuovo that is 8 + 3*4 + (56+52+54+64) = 246, and the five groups give 246, 200, 200,
        // 174 and 118, 938 in all.
        qreal w = 2 * kGroupPadding + kButtonSpacing * (g.commands.size() - 1);
        for (const Command &c : g.commands)
            w += c.width;
        widths << w;
        used += w;
    }
    // The spare width is spread evenly over the spaces between groups: (960 - 938) / 4 = 5.5, so
    // the last group ends exactly at x 976. If the groups grew past 960 the gap would turn
    // negative and they would overlap.
    const qreal gap = (kBarRight - kBarLeft - used) / (groups().size() - 1);
    qreal x = kBarLeft;
    for (qsizetype k = 0; k < groups().size(); ++k) {
        const Group &g = groups().at(k);
        items << Item { .name = g.shape,
            .in = "panContainer",
            .x = x,
            .y = kBarTop,
            .w = widths.at(k),
            .h = kBarHeight,
            .kind = Kind::Shape,
            .fill = Style::GroupFill,
            .stroke = Style::GroupEdge };
        // Buttons start one padding inside the group and each step adds the button plus one
        // spacing, so the right padding is whatever remains: 4 when the widths add up as computed
        // above.
        qreal at = x + kGroupPadding;
        for (const Command &c : g.commands) {
            if (c.name) {
                items << Item { .name = c.name,
                    .in = "panContainer",
                    .x = at,
                    .y = kButtonTop,
                    .w = c.width,
                    .h = kButtonHeight,
                    .font = kCommand };
                at += c.width + kButtonSpacing;
                continue;
            }
            // The five pieces are laid out like buttons: four 30-wide arrows and the 56-wide
            // position label. At the end `at` has moved 196, which is the strip's 192 plus one
            // trailing spacing.
            const char *strip[] = { "cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo" };
            for (const char *name : strip) {
                // Compared by content, not by pointer. The position label sits one unit lower and
                // two shorter (y 29, h 30), inside the buttons' 28-to-60 band.
                const bool position = qstrcmp(name, "lblPosizione") == 0;
                const qreal w = position ? kPosition : kArrow;
                items << Item { .name = name,
                    .in = "panContainer",
                    .x = at,
                    .y = kButtonTop + (position ? 1 : 0),
                    .w = w,
                    .h = kButtonHeight - (position ? 2 : 0) };
                at += w + kButtonSpacing;
            }
        }
        // For example, the five groups start at x 16, 267.5, 473, 678.5 and 858.
        x += widths.at(k) + gap;
    }
}

// A header field: its caption above it, the edit 13 units lower.
struct Field {
    const char *edit;
    const char *caption; // object name of the caption
    QString text;
    // x and y are the caption's top-left corner; the caption and the edit both take width w.
    qreal x, y, w;
};

void addField(QList<Item> &items, const char *panel, const Field &f)
{
    // The caption is 13 high at f.y and the edit is 22 high right below it, so a field fills 35
    // units. That is why the header fields step by 35 and each side button sits at f.y + 13.
    items << Item { .name = f.caption,
        .in = panel,
        .x = f.x,
        .y = f.y,
        .w = f.w,
        .h = 13,
        .kind = Kind::Text,
        .font = kCaption,
        .text = f.text };
    items << Item {
        .name = f.edit, .in = panel, .x = f.x, .y = f.y + 13, .w = f.w, .h = kEditHeight, .font = kHeaderEdit
    };
}

// A picture button at the right of a field.
void addButton(QList<Item> &items, const char *panel, const char *name, qreal x, qreal y, qreal w = 22)
{
    // Callers pass a field's y plus 13, so the button lines up with that field's edit; for
    // example, btnIvaDitta sits at 109 + 13 = 122.
    items << Item { .name = name, .in = panel, .x = x, .y = y, .w = w, .h = kEditHeight };
}

// The company and the customer panels (360 x 254): one field every 35
// units, the postcode, town and province side by side.
void addHeader(QList<Item> &items)
{
    // Both panels share one grid inside 360 units with an 8-unit margin. A full-width field spans
    // 8 to 352, and a field with a 22-wide button is 318 wide, ending 4 before the button at 330.
    // CAP, town and province (8 to 94, 102 to 288, 296 to 352) leave 8 between them.
    const char *d = "panDitta";
    addField(items, d, { "txtDitta", "lblDitta", QStringLiteral("Ditta emittente:"), 8, 4, 268 });
    // The company name is narrower to leave room for two buttons: btnLogo from 280 to 326 and
    // btnCancDitta from 330 to 352.
    addButton(items, d, "btnLogo", 280, 17, 46);
    addButton(items, d, "btnCancDitta", 330, 17);
    addField(items, d, { "txtViaDitta", "lblViaDitta", QStringLiteral("Via e numero civico:"), 8, 39, 344 });
    addField(items, d, { "txtCapDitta", "lblCapDitta", QStringLiteral("CAP:"), 8, 74, 86 });
    addField(items, d, { "txtCittaDitta", "lblCittaDitta", QStringLiteral("Citt\u00E0:"), 102, 74, 186 });
    addField(items, d, { "txtProvDitta", "lblProvDitta", QStringLiteral("Prov."), 296, 74, 56 });
    addField(items, d, { "txtIvaDitta", "lblIvaDitta", QStringLiteral("Partita IVA:"), 8, 109, 318 });
    addButton(items, d, "btnIvaDitta", 330, 122);
    addField(items, d, { "txtCodFiscDitta", "lblCodFiscDitta", QStringLiteral("Codice fiscale:"), 8, 144, 318 });
    addButton(items, d, "btnCodFiscDitta", 330, 157);
    addField(items, d, { "txtLibero01", "lblLibero01", QStringLiteral("Campo libero 1:"), 8, 179, 344 });
    addField(items, d, { "txtLibero02", "lblLibero02", QStringLiteral("Campo libero 2:"), 8, 214, 344 });

    const char *c = "panCliente";
    addField(items, c, { "txtCliente", "lblCliente", QStringLiteral("Cliente:"), 8, 4, 318 });
    addButton(items, c, "impCliente", 330, 17);
    addField(items, c, { "txtViaCliente", "lblViaCliente", QStringLiteral("Via e numero civico:"), 8, 39, 344 });
    addField(items, c, { "txtCapCliente", "lblCapCliente", QStringLiteral("CAP:"), 8, 74, 86 });
    addField(items, c, { "txtCittaCliente", "lblCittaCliente", QStringLiteral("Citt\u00E0:"), 102, 74, 186 });
    addField(items, c, { "txtProvCliente", "lblProvCliente", QStringLiteral("Prov."), 296, 74, 56 });
    addField(items, c, { "txtIvaCliente", "lblIvaCliente", QStringLiteral("Partita IVA:"), 8, 109, 318 });
    addButton(items, c, "btnIvaCliente", 330, 122);
    addField(items, c, { "txtCodFiscCliente", "lblCodFiscCliente", QStringLiteral("Codice fiscale:"), 8, 144, 318 });
    addButton(items, c, "btnCodFiscCliente", 330, 157);
    addField(items, c, { "txtRiferimenti", "lblRiferimenti", QStringLiteral("Riferimenti:"), 8, 179, 344 });
    // A button closes the customer panel, spanning 222 to 246 of the panel's 254.
    items << Item { .name = "cmdDatiComputer", .in = c, .x = 8, .y = 222, .w = 344, .h = 24, .font = kCaption };

    // The quote's own data: the number on its coloured strip, then the date,
    // payment, bank and IBAN, one every 48 units.
    const char *n = "panNumFattura";
    // The strip covers 4 to 205 across and 3 to 49 down, enclosing the number's caption (8 to 21)
    // and its edit (21 to 43).
    items << Item { .name = "shpNumFattura",
        .in = n,
        .x = 4,
        .y = 3,
        .w = 201,
        .h = 46,
        .kind = Kind::Shape,
        .fill = Style::AmountFill,
        .stroke = Style::AmountEdge };
    // The panel is 209 wide, so 193-wide fields span 8 to 201. The date is 165 wide so that
    // impOggi, placed at 179, 22 wide and at 56 + 13, also ends at 201. The last edit ends at 200
    // + 35 = 235, inside the 254 of the panel.
    const Field quote[] = {
        { "txtNumFatt", "lblNumFatt", QStringLiteral("Preventivo n."), 8, 8, 193 },
        { "txtData", "lblData", QStringLiteral("Data emissione:"), 8, 56, 165 },
        { "txtPagamento", "lblPagamento", QStringLiteral("Pagamento:"), 8, 104, 193 },
        { "txtBanca", "lblBanca", QStringLiteral("Banca d'appoggio:"), 8, 152, 193 },
        { "txtIban", "lblIban", QStringLiteral("IBAN:"), 8, 200, 193 },
    };
    // addField carries no alignment, so the loop after this sets txtNumFatt's alignment by finding
    // it by name among every item added so far, the command bar included.
    for (const Field &f : quote)
        addField(items, n, f);
    addButton(items, n, "impOggi", 179, 69);
    // The quote number reads centred.
    for (Item &item : items)
        if (qstrcmp(item.name, "txtNumFatt") == 0)
            item.align = kAlignCentre;
}

// The columns of an item row: x and width within the row page.
struct Column {
    const char *prefix;
    qreal x, w;
    int align;
    const char *title; // the caption at y 48
};
// The five editable columns of each row, left to right, 10 units apart: quantity 44 to 98, code
// 108 to 250, description 260 to 560, price 570 to 678, discount 688 to 742. The same prefixes
// also give page 1's Tab order in table().
const Column kColumns[] = {
    { "txtQuant", 44, 54, kAlignCentre, "Quant." },
    { "txtCodice", 108, 142, kAlignLeft, "Codice articolo:" },
    { "txtDesc", 260, 300, kAlignLeft, "Descrizione:" },
    { "txtPrezzo", 570, 108, kAlignRight, "Prezzo:" },
    { "txtPercSconto", 688, 54, kAlignCentre, "% Sc." },
};
// The row's other columns: the amount rectangle from 752 to 860, the exempt box at 871 and the
// picture button at 910.
constexpr qreal kAmountX = 752, kAmountW = 108, kExemptX = 871, kImportX = 910;
// Place k of a page (0 to 4) puts its edits at y 66 + 32k, that is 66, 98, 130, 162 and 194. The
// last row ends at 216, inside the 230-high page.
constexpr qreal kRowTop = 66, kRowPitch = 32;

void addRowPages(QList<Item> &items)
{
    // Page index 0 to 5 picks 'A' to 'F' as the suffix of the page-level names; the loop never
    // reaches the array's terminating null.
    const char letters[] = "ABCDEF";
    for (int page = 0; page < 6; ++page) {
        const QString letter(QLatin1Char(letters[page]));
        // grpPage01 to grpPage06 all get the same rectangle (24, 350, 945 x 230), so the six pages
        // overlap in the container.
        const char *grp = keep(QStringLiteral("grpPage") + two(page + 1));
        items << Item { .name = grp, .in = "panContainer", .x = 24, .y = 350, .w = 945, .h = 230 };
        // Builds the white 50 x 30 arrow rectangle at either end of the page. It captures letter
        // and grp by reference and is used only within this iteration.
        const auto shape = [&](const char *base, qreal x) {
            return Item { .name = keep(QLatin1String(base) + letter),
                .in = grp,
                .x = x,
                .y = 8,
                .w = 50,
                .h = 30,
                .kind = Kind::Shape,
                .fill = Style::White,
                .stroke = Style::SectionEdge };
        };
        items << shape("shpIndietro_", 8);
        items << Item {
            .name = keep(QStringLiteral("imgIndietro_") + letter), .in = grp, .x = 20, .y = 16, .w = 22, .h = 15
        };
        // The title bar fills the span between the two arrow rectangles, 64 to 881, 6 units from
        // each.
        items << Item { .name = keep(QStringLiteral("titProdotti_") + letter),
            .in = grp,
            .x = 64,
            .y = 8,
            .w = 817,
            .h = 30,
            .font = { "Verdana", 10, true },
            .align = kAlignCentre };
        items << shape("shpAvanti_", 887);
        items << Item {
            .name = keep(QStringLiteral("imgAvanti_") + letter), .in = grp, .x = 902, .y = 16, .w = 22, .h = 15
        };

        // The column captions.
        struct Title {
            const char *name;
            const char *text;
            qreal x;
        };
        // The caption x values repeat the column starts of kColumns, plus the amount (752) and
        // exempt (871) columns. Each caption is 108 wide except the "Es." one, which is picked out
        // by its x below and is 36 wide.
        const Title titles[] = { { "titQuant_", "Quant.", 44 }, { "titCodice_", "Codice articolo:", 108 },
            { "titDesc_", "Descrizione:", 260 }, { "titPrezzo_", "Prezzo:", 570 }, { "titPercSconto_", "% Sc.", 688 },
            { "titImporto_", "Importo tot.", 752 }, { "titEs_", "Es.", 871 } };
        for (const Title &t : titles)
            items << Item { .name = keep(QLatin1String(t.name) + letter),
                .in = grp,
                .x = t.x,
                .y = 48,
                .w = t.x == 871 ? 36.0 : 108.0,
                .h = 16,
                .kind = Kind::Text,
                .font = { "Verdana", 9, true },
                .colour = Style::DarkBlue,
                .text = QString::fromUtf8(t.text) };

        for (int place = 0; place < 5; ++place) {
            // Rows are numbered across pages as page*5 + place + 1, so page 0 holds 01 to 05 and
            // page 5 holds 26 to 30. For example, page 2 (letter C), place 3 gives 14.
            const QString nn = two(page * 5 + place + 1);
            const qreal y = kRowTop + kRowPitch * place;
            // The row number sits right-aligned from 6 to 36, just left of the quantity at 44; at
            // y + 2 and 18 high it is centred on the 22-high row.
            items << Item { .name = keep(QStringLiteral("lblNum") + nn),
                .in = grp,
                .x = 6,
                .y = y + 2,
                .w = 30,
                .h = 18,
                .font = kRowEdit,
                .colour = Style::Maroon,
                .align = kAlignRight };
            for (const Column &c : kColumns)
                items << Item { .name = keep(QLatin1String(c.prefix) + nn),
                    .in = grp,
                    .x = c.x,
                    .y = y,
                    .w = c.w,
                    .h = kEditHeight,
                    .font = kRowEdit,
                    .align = c.align };
            items << Item { .name = keep(QStringLiteral("shpImporto") + nn),
                .in = grp,
                .x = kAmountX,
                .y = y,
                .w = kAmountW,
                .h = kEditHeight,
                .kind = Kind::Shape,
                .fill = Style::AmountFill };
            // Inset by 4 left and right and by 2 above and below, so the amount (756 to 856) lies
            // inside its rectangle.
            items << Item { .name = keep(QStringLiteral("txtImporto") + nn),
                .in = grp,
                .x = kAmountX + 4,
                .y = y + 2,
                .w = kAmountW - 8,
                .h = 18,
                .font = { "Verdana", 10, true },
                .align = kAlignRight };
            // The box reaches one unit above and two below the 22-high row.
            items << Item {
                .name = keep(QStringLiteral("chkEs") + nn), .in = grp, .x = kExemptX, .y = y - 1, .w = 26, .h = 25
            };
            items << Item {
                .name = keep(QStringLiteral("impMag") + nn), .in = grp, .x = kImportX, .y = y, .w = 22, .h = 22
            };
        }
    }
}

// The totals row (y 590 to 625, x 24 to 969): each total on its small
// rectangle with its caption above, the VAT rate with "%", "Calcola" and the
// grand total on the larger rectangle.
void addTotals(QList<Item> &items)
{
    // Left to right the row runs: taxable total 24 to 144, VAT rate 154 to 220 with its "%", tax
    // 224 to 344, VAT-included 352 to 482, exempt 490 to 610, Calcola 620 to 716 and the grand
    // total 726 to 969. The grand total's right edge matches the row pages' right edge, 24 + 945.
    const char *p = "panContainer";
    struct Total {
        const char *shape, *label, *caption;
        const char *text;
        qreal x, w;
    };
    const Total totals[] = {
        { "shpTotImponibile", "txtTotImponibile", "lblTotImponibile", "Tot. imponibile:", 24, 120 },
        { "shpTotImposta", "txtTotImposta", "lblTotImposta", "Tot. imposta:", 224, 120 },
        { "shpTotIva", "txtTotIva", "lblTotIva", "Tot. IVA inclusa:", 352, 130 },
        { "shpTotEsente", "txtTotEsente", "lblTotEsente", "Tot. esente:", 490, 120 },
    };
    // Each total stacks its 14-high caption at 584, its rectangle from 598 to 624, and its value
    // inset 4 across and 3 down inside the rectangle (601 to 621).
    for (const Total &t : totals) {
        items << Item { .name = t.caption,
            .in = p,
            .x = t.x + 2,
            .y = 584,
            .w = t.w,
            .h = 14,
            .kind = Kind::Text,
            .font = kCaption,
            .text = QString::fromUtf8(t.text) };
        items << Item { .name = t.shape,
            .in = p,
            .x = t.x,
            .y = 598,
            .w = t.w,
            .h = 26,
            .kind = Kind::Shape,
            .fill = Style::AmountFill,
            .stroke = Style::AmountEdge };
        items << Item { .name = t.label,
            .in = p,
            .x = t.x + 4,
            .y = 601,
            .w = t.w - 8,
            .h = 20,
            .font = { "Verdana", 10, true },
            .align = kAlignRight };
    }
    items << Item { .name = "lblPercIva",
        .in = p,
        .x = 156,
        .y = 584,
        .w = 47,
        .h = 14,
        .kind = Kind::Text,
        .font = kCaption,
        .text = QStringLiteral("IVA:") };
    items << Item { .name = "txtPercIva",
        .in = p,
        .x = 154,
        .y = 602,
        .w = 47,
        .h = kEditHeight,
        .font = kRowEdit,
        .align = kAlignCentre };
    items << Item { .name = "lblPercento",
        .in = p,
        .x = 206,
        .y = 604,
        .w = 14,
        .h = 18,
        .kind = Kind::Text,
        .font = { "Verdana", 10, true },
        .text = QStringLiteral("%") };
    items << Item {
        .name = "cmdCalcola", .in = p, .x = 620, .y = 597, .w = 96, .h = 28, .font = { "Verdana", 10, true }
    };
    items << Item { .name = "shpTotFattura",
        .in = p,
        .x = 726,
        .y = 590,
        .w = 243,
        .h = 36,
        .kind = Kind::Shape,
        .fill = Style::GrandTotalFill,
        .stroke = Style::GrandTotalEdge };
    // The caption (734 to 810) and the value (810 to 961) share the rectangle, each 8 units from
    // its end.
    items << Item { .name = "lblTotFattura",
        .in = p,
        .x = 734,
        .y = 598,
        .w = 76,
        .h = 20,
        .kind = Kind::Text,
        .font = { "Verdana", 11, true },
        .text = QStringLiteral("TOTALE:") };
    items << Item { .name = "txtTotFattura",
        .in = p,
        .x = 810,
        .y = 596,
        .w = 151,
        .h = 24,
        .font = { "Verdana", 12, true },
        .align = kAlignRight };
}

} // namespace

Layout::Table hintBarTable()
{
    Layout::Table t;
    t.name = QStringLiteral("quote editor panel");
    const char *p = "panContainer";
    // panContainer, the parent named by table()'s top-level items, is declared as an item only
    // here: centred on both axes, 995 x 692.
    t.items << Item { .name = p, .x = Layout::Centre, .y = Layout::Centre, .w = 995, .h = 692 };
    t.items << Item { .name = "shpContainer",
        .in = p,
        .w = 995,
        .h = 692,
        .kind = Kind::Shape,
        .fill = Style::ContainerGrey,
        .fillBottom = Style::White };
    t.items << Item { .name = "shpInfo",
        .in = p,
        .x = 16,
        .y = 642,
        .w = 449,
        .h = 32,
        .kind = Kind::Shape,
        .fill = Style::QuoteHintColour };
    // panInfo covers exactly shpInfo's rectangle, 16 to 465 across and 642 to 674 down, left of
    // the notes that table() places from x 478.
    t.items << Item { .name = "panInfo", .in = p, .x = 16, .y = 642, .w = 449, .h = 32 };
    return t;
}

Layout::Table table()
{
    Layout::Table t;
    t.name = QStringLiteral("quote editor");
    const char *p = "panContainer";
    // The command bar comes first. The section rectangle then frames the header panels (88 to
    // 342), the row pages (350 to 580) and the totals (584 to 626).
    addCommandBar(t.items);
    t.items << Item { .name = "shpSezione01",
        .in = p,
        .x = 16,
        .y = 80,
        .w = 961,
        .h = 556,
        .kind = Kind::Shape,
        .fill = Style::White,
        .stroke = Style::SectionEdge };
    // Three panels 8 apart: company 24 to 384, customer 392 to 752, quote data 760 to 969.
    // addHeader places its fields by these panel names.
    t.items << Item { .name = "panDitta", .in = p, .x = 24, .y = 88, .w = 360, .h = 254 };
    t.items << Item { .name = "panCliente", .in = p, .x = 392, .y = 88, .w = 360, .h = 254 };
    t.items << Item { .name = "panNumFattura", .in = p, .x = 760, .y = 88, .w = 209, .h = 254 };
    addHeader(t.items);
    addRowPages(t.items);
    addTotals(t.items);
    // The notes line sits beside hintBarTable's info strip: the caption from 478 to 524, the edit
    // from 524 to 866 and chkSaldata from 878 to 976.
    t.items << Item { .name = "lblNote",
        .in = p,
        .x = 478,
        .y = 651,
        .w = 46,
        .h = 16,
        .kind = Kind::Text,
        .font = { "Verdana", 9, true },
        .text = QStringLiteral("NOTE:") };
    t.items << Item { .name = "txtNote", .in = p, .x = 524, .y = 648, .w = 342, .h = kEditHeight, .font = kHeaderEdit };
    t.items << Item {
        .name = "chkSaldata", .in = p, .x = 878, .y = 647, .w = 98, .h = 25, .font = { "Verdana", 9, true }
    };

    // Page 1 in Tab order along its rows; the exempt boxes of rows 04 and 05
    // after every other field of the page.
    for (int row = 1; row <= 5; ++row) {
        // Each row gives its five column edits in kColumns order, txtQuant01 to txtPercSconto01
        // for row 1. keep() hands back the same pointer as the row's Item name.
        for (const Column &c : kColumns)
            t.tabOrder << keep(QLatin1String(c.prefix) + two(row));
        // Rows 01 to 03 end with their exempt box, but the boxes of rows 04 and 05 come after
        // every other field, so the list holds 25 + 5 = 30 names.
        if (row <= 3)
            t.tabOrder << keep(QStringLiteral("chkEs") + two(row));
    }
    // String literals already live for the whole program, so they need no keep().
    t.tabOrder << "chkEs04"
               << "chkEs05";
    return t;
}

QList<const char *> shapes()
{
    QList<const char *> names;
    // Both tables are built afresh on each call. The collected names still outlive those temporary
    // tables because every name is either a literal or kept by keep().
    for (const Layout::Table &t : { hintBarTable(), table() })
        for (const Item &item : t.items)
            if (item.kind == Kind::Shape)
                names << item.name;
    return names;
}

} // namespace PreventiviLayout
