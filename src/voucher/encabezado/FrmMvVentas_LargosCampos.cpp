// The widths of the header boxes: each box that feeds a stored text column takes no more than
// the column keeps, read from the data layer's catalogue when the window opens; the save refuses
// a box that still holds more (a text it held before its limit), naming the field, before
// anything is stored, so no text is cut on the way to the database.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include <algorithm>

namespace {

// A header box and a column its text goes to, in the keyboard order of the header: the first
// box that holds too much is the one named. A box whose text goes to two columns takes the
// narrower's width.
struct CajaColumna {
    const char* campo;
    const char* tabla;
    const char* columna;
    bool recortada;   // the row takes the text without its leading and trailing blanks
};

const CajaColumna kCajasColumnas[] = {
    {"SUCURSAL", "V_MV_CPTE", "SUCURSAL", true},
    {"NUMERO", "V_MV_CPTE", "NUMERO", true},
    {"LETRA", "V_MV_CPTE", "LETRA", true},
    {"CUENTA", "V_MV_CPTE", "Cuenta", true},
    {"Nombre", "V_MV_CPTE", "Nombre", true},
    {"DOMICILIO", "V_MV_CPTE", "DOMICILIO", true},
    {"LOCALIDAD", "V_MV_CPTE", "Localidad", true},
    {"CODIGOPOSTAL", "V_MV_CPTE", "CodigoPostal", true},
    {"IDPROVINCIA", "V_MV_CPTE", "IDPROVINCIA", true},
    {"DOCUMENTOTIPO", "V_MV_CPTE", "DOCUMENTOTIPO", true},
    {"DOCUMENTONUMERO", "V_MV_CPTE", "DOCUMENTONUMERO", true},
    {"CONDICIONIVA", "V_MV_CPTE", "CondicionIva", true},
    {"TELEFONO", "V_MV_CPTE", "TELEFONO", true},
    {"IDCOND_CPRA_VTA", "V_MV_CPTE", "IDCOND_CPRA_VTA", true},
    {"IdVendedor", "V_MV_CPTE", "IdVendedor", true},
    {"IDLISTA", "V_MV_CPTE", "IdLista", true},
    {"IDDEPOSITO", "V_MV_CPTE", "IdDeposito", true},
    {"IdMotivoVta", "V_MV_CPTE", "idmotivocpravta", true},
    // The applied voucher's key (ComprobanteOrigen) has the parts of the voucher's own key.
    {"AP_SUCURSAL", "V_MV_CPTE", "SUCURSAL", true},
    {"AP_NUMERO", "V_MV_CPTE", "NUMERO", true},
    {"AP_LETRA", "V_MV_CPTE", "LETRA", true},
    {"NroComprobanteAsociado", "V_MV_CPTE", "NroComprobanteAsociado", false},
    {"ADICIONALDMD", "V_MV_CPTE", "AdicionalDMD", false},
    {"CONCEPTO", "V_MV_CPTE", "Observaciones", true},
    {"CONCEPTO", "MV_ASIENTOS", "Detalle", true},
    {"recomendado_por", "V_MV_CPTE", "Recomendado_por", true},
};

bool MismoCampo(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

int FrmMvVentas::LargoGuardado(const QString& DataField) {
    DB_Dll& db = ModGlobal::gDB.Get();
    int largo = 0;
    for (const CajaColumna& c : kCajasColumnas) {
        if (!MismoCampo(DataField, c.campo)) continue;
        const int ancho = db.LargoCampoDB(QLatin1String(c.tabla), QLatin1String(c.columna));
        if (ancho <= 0) continue;
        largo = largo == 0 ? ancho : std::min(largo, ancho);
    }
    return largo;
}

void FrmMvVentas::LimitaLargoCampos() {
    for (ui::TextBox* caja : TxtFields)
        if (const int largo = LargoGuardado(caja->DataField()); largo > 0) caja->SetMaxLength(largo);
}

bool FrmMvVentas::LargosValidos() {
    for (const CajaColumna& c : kCajasColumnas) {
        ui::TextBox* caja = Campo(QLatin1String(c.campo));
        if (caja == nullptr) continue;
        const QString texto = c.recortada ? caja->Text().trimmed() : caja->Text();
        const int largo = LargoGuardado(caja->DataField());
        if (largo <= 0 || texto.size() <= largo) continue;
        mCampoConError = true;
        ui::Op().MsgBox(ui::AvisoLargoMaximo(caja->accessibleName(), largo), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Aviso al Operador"));
        caja->setFocus();
        // What does not fit, selected for the operator to shorten.
        caja->SetSelStart(static_cast<int>(caja->Text().indexOf(texto)) + largo);
        caja->SetSelLength(static_cast<int>(texto.size()) - largo);
        return false;
    }
    return true;
}
