// The calling frame of the voucher window's field validator: the context one call of
// CampoValida builds from the box it is given and hands to the section of the box's data field,
// and the three ways a section or a shared subroutine ends. The sections
// (FrmMvVentas_Valida*.cpp) and the shared subroutines work on the context.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>

namespace ui {
class TextBox;
}

// The header fields that a whole-voucher check requires; a field is required when its data field
// occurs anywhere in this text (letter case ignored), so its blanks are part of the rule.
inline const QString kCamposObligatorios = QStringLiteral(
    "CUENTA, SUCURSAL , NUMERO , LETRA , NOMBRE , DOMICILIO , LOCALIDAD ,  CondicionIVA , DOCUMENTOTIPO , "
    "IDCOND_CPRA_VTA ,  CLASEPR, IdMotivoVta");

// What one call of the validator knows of its field; each call, a nested one too, has its own.
struct ValidacionContexto {
    ui::TextBox* Texto = nullptr;   // the box being validated (header box, cell editor, side box)
    QString Campo;                  // its data field, trimmed: the key of the dispatch
    QString Valor;                  // its text trimmed (for a cell editor, the cell's text)
    QString Mensaje;                // the failure message; empty at entry
    QString CondIvaCliente;         // the customer's VAT condition (header box CONDICIONIVA), trimmed
    QString CamposObligatorios;
    // The applied voucher as the header shows it, untrimmed, and the three joined.
    QString ApSucursal, ApNumero, ApLetra, ApSucNroLetra;
    bool EsFacturaDeRemito = false;   // an invoice of a delivery note ("RM" applied)
    bool EsFacturaDePedido = false;   // of an order ("NP")
    bool EsFacturaDeOT = false;       // of a work order ("OT")
    bool EsProformaPreciosFinales = false;   // a pro-forma whose typed prices are final prices
    int32_t ClasePR = 0;              // price class of the header
    QString IdLista;                  // price list of the header, at its stored width
    // The row the last code lookup found; the account section keeps the account's record in it,
    // the article-code section the article's master row (as the article search returns it).
    ado::RecordsetPtr RsTabla;
    double CantidadEspecial = 0;      // quantity carried by the typed code (prefix, scale label)
    vb::Currency PrecioEspecial;      // price carried by a price scale label
    // The article-code section's own values (RsTabla holds the article's master row there).
    QString LoteLeido;                // lot typed in front of the code
    QString UdBaseLeida;              // base unit the lookup reported
    QString UdCompra;                 // the article's purchase unit
    int32_t FilaEncontrada = 0;       // another row holding the same article
    QString DescripcionLinea;         // the description built for the line
    double StockArticulo = 0;         // stock found for the line
    // The list price as the price rules left it: whether it includes VAT, with and without VAT,
    // and the price a scanned amount is compared with.
    bool ListaConIVA = false;
    vb::Currency PrecioConIVA;
    vb::Currency ImporteSinIVA;
    vb::Currency PrecioCal;
    // The voucher key the letter section builds, which the fiscal numbering and the
    // existing-voucher check share; the date section's type and point of sale too.
    QString TipoCpte;
    QString SucursalCpte;   // "0000"
    QString NumeroCpte;     // "00000000"
    QString LetraCpte;
    QString IdComplemento;
    // The section took the line out of the grid or emptied it on purpose (merged into an earlier
    // order, past the voucher's line limit): its failure puts nothing back.
    bool LineaRetirada = false;
    // Refused only for a discount above the maximum while such discounts go to a supervisor: the
    // line keeps it, so that the checks of the save submit it for the authorisation.
    bool DescuentoAAutorizar = false;
};

// How a call ends when it does not reach the common end. A section or a subroutine throws it;
// CampoValida catches it, so nothing of it leaves the validator.
struct FinValidacion {
    enum Modo {
        Salir,       // the field failed: the failure exit shows the message
        Inmediato,   // leave at once: no failure, neither the common end nor the failure exit
        Terminada,   // the failure exit already ran (a run-time error was answered)
    };
    Modo modo;
};

// A key box's text as the utility library's whole number (blank or no number: 0), written with
// the pattern ("0000", "00000000").
QString Numerado(const QString& texto, const char* patron);
