// The boxes of the article window as the cashier goes through them: the colours and the
// validate-on-leave flag of each box, Enter that checks the box and moves on, the check of each
// data field (the barcode's existing or new article, the recalculation, the VAT rate, the unit,
// rubro, brand and supplier codes) and the [F5] lookup of the box that had the focus last.
#include "FrmArtAlta.h"
#include "PreciosArticulo.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include <QApplication>

namespace {
// These are positions in TxtFields, not data field names, so they must follow any change in the
// order of the boxes.
constexpr int kBarra = 8;
constexpr int kDescripcion = 1;
constexpr int kPrecio = 2;
// Raised by the box lookup in CampoValida when a box is missing; the step loop there takes it as a
// reason to skip the step without a message.
constexpr long kErrElementoInexistente = 340;
}  // namespace

// Wires every box to its handlers. TxtFields must be complete by then, since the flags are sized
// from it and the handlers keep each box's position. A second call would connect each signal again
// and run every handler twice.
void FrmArtAlta::ConectaCajas() {
    mValidarAlSalir.assign(TxtFields.size(), false);
    for (int i = 0; i < static_cast<int>(TxtFields.size()); ++i) {
        ui::TextBox* caja = TxtFields[static_cast<size_t>(i)];
        connect(caja, &ui::TextBox::GotFocus, this, [this, i] { TxtFields_GotFocus(i); });
        // Undoes the colours set on entry. It does not check the content, which is left to the
        // Validate signal.
        connect(caja, &ui::TextBox::LostFocus, this, [caja] {
            vb::RunIgnoringErrors({[&] {
                caja->SetBackColor(ui::vbWhite);
                caja->SetForeColor(ui::vbBlack);
            }});
        });
        connect(caja, &ui::TextBox::KeyDown, this, [this, i](int& k, int s) { TxtFields_KeyDown(i, k, s); });
        connect(caja, &ui::TextBox::KeyPress, this, [caja](int& k) {
            vb::RunIgnoringErrors({[&] { UtilControles::FiltraTecla(caja, k); }});
        });
        // The flag is raised when the box gets the focus and lowered once Enter has checked it, so
        // leaving with Enter does not run the same check twice.
        connect(caja, &ui::TextBox::Validate, this, [this, i](bool&) {
            // The focus leaves in any case; the description is checked only by Enter.
            if (mValidarAlSalir[static_cast<size_t>(i)] && i != kDescripcion) CampoValida(TxtFields[static_cast<size_t>(i)]);
        });
    }
}

// Marks the box as current and prepares it for typing. The actions are separate steps, so one that
// fails does not hold back the others. mIndiceCampo is what ConsultarCampo later uses to know
// which box the lookup is for.
void FrmArtAlta::TxtFields_GotFocus(int Index) {
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    vb::RunIgnoringErrors({
        [&] { mIndiceCampo = Index; },
        [&] {
            caja->SetBackColor(ui::vbCyan);
            caja->SetForeColor(ui::vbBlack);
        },
        [&] { UtilControles::SeleccionaTexto(caja); },
        [&] { mValidarAlSalir[static_cast<size_t>(Index)] = true; },
        [&] {
            // In price-control mode the cashier only scans: every box hands the focus back.
            if (ChkControlPrecios->Value() == 0 || Index == kBarra) return;
            // The barcode box is left out by the test above; otherwise it would keep giving the
            // focus to itself.
            ui::TextBox* barra = TxtFields[kBarra];
            barra->setFocus();
            UtilControles::SeleccionaTexto(barra);
        },
    });
}

// Handles the accept keys: the box is checked first, and the focus moves on only if the check
// passed and left it where it was. Setting KeyCode to 0 uses the key up, so it causes no further
// move. ConsultarCampo also calls this to act as if Enter had been pressed.
void FrmArtAlta::TxtFields_KeyDown(int Index, int& KeyCode, int Shift) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields[static_cast<size_t>(Index)];
    CampoValida(caja);
    // Lowered after the check and before any move, because moving the focus raises Validate on
    // this box.
    mValidarAlSalir[static_cast<size_t>(Index)] = false;
    if (mHayError) {
        KeyCode = 0;
        return;
    }
    // The focus may have gone elsewhere inside the check (an unknown code to its description).
    if (QApplication::focusWidget() != caja) {
        KeyCode = 0;
        return;
    }
    // With this option on, Enter on the description jumps straight to the price instead of
    // following the usual order of the boxes.
    if (Index == kDescripcion && ChkOrdenDP->Value() != 0) {
        KeyCode = 0;
        TxtFields[kPrecio]->setFocus();
        return;
    }
    UtilControles::SiguienteCampo(KeyCode, caja);
}

// Errors are ignored, so a box that cannot take the focus does not turn an accepted supplier into
// a failed check.
void FrmArtAlta::EnfocaProveedor() {
    vb::RunIgnoringErrors({[&] { Caja(QStringLiteral("cuentaproveedor"))->setFocus(); }});
}

// Chooses the steps for the box by its data field, without regard to case, and runs them under the
// error dialogue. The verdict is left in mHayError, which TxtFields_KeyDown reads to decide
// whether to move on. A field without a branch here has no steps and passes.
void FrmArtAlta::CampoValida(ui::TextBox* Txt) {
    // A check that shows a message or waits may move the focus and raise another box's check:
    // that one is dropped, and its box is checked when left again.
    if (mValidando) return;
    mValidando = true;
    mHayError = false;
    QString mensaje;
    const QString campo = Txt->DataField().trimmed().toLower();
    // The steps judge the text as it was when the check began, even if one of them rewrites the
    // box.
    const QString texto = Txt->Text();
    DB_Dll& db = ModGlobal::gDB.Get();
    UtilTexto util;
    // Turns a missing box into a trapped error, so the step is skipped instead of using a null
    // pointer.
    const auto caja = [this](const char* c) {
        ui::TextBox* b = Caja(QLatin1String(c));
        if (!b) throw vb::VbError(kErrElementoInexistente, vb::ErrorText(kErrElementoInexistente));
        return b;
    };
    // Finds a code in its master table and shows its description in both the label and the box. An
    // unknown code is not an error: the focus goes to the description box so that a new entry can
    // be described, and TxtFields_KeyDown notices the move and leaves the focus there.
    const auto maestro = [&](const char* tabla, const char* clave, int desc) {
        if (db.ExisteEnTabla(QLatin1String(tabla), texto.trimmed(), QLatin1String(clave), &mRsTabla, ado::adBSTR)) {
            const QString d = util.TextoCampo(mRsTabla.Fields(QStringLiteral("Descripcion")).Value);
            lblDesc[static_cast<size_t>(desc)]->SetCaption(d);
            TxtDesc[static_cast<size_t>(desc)]->SetText(d);
        } else {
            TxtDesc[static_cast<size_t>(desc)]->setFocus();
        }
    };
    // Checks the length of an amount and recalculates when its value has changed. The last value
    // is remembered by the caller's variable: going through a cost of 100 that is still 100
    // recalculates nothing, while 100 changed to 120 does.
    const auto importe = [&](vb::Currency& anterior, const char* aviso) {
        if (texto.size() > 10) {
            mHayError = true;
            mensaje = QLatin1String(aviso);
        }
        // During a save the other figures must stay as shown, so neither the recalculation nor the
        // remembered value is touched.
        if (mGrabando) return;
        const vb::Currency v = util.TextoACurrency(texto);
        if (v != anterior) RecalculaPrecio(Txt->DataField(), false);
        anterior = v;
    };
    // Each entry is retried or ignored on its own, which is why the rubro check is split in two:
    // ignoring a failure in the first still lets the second run.
    std::vector<std::function<void()>> pasos;
    if (campo == QLatin1String("codigo")) {
        pasos = {[&] { ValidaCodigoBarra(Txt); }};
    } else if (campo == QLatin1String("utl_p1")) {
        // No earlier utility is remembered, so each check of this box works the price out again.
        pasos = {[&] {
            if (!mGrabando) RecalculaPrecio(Txt->DataField(), true);
        }};
    } else if (campo == QLatin1String("tasaiva")) {
        pasos = {[&] {
            // Blank and zero pass without a lookup. Any other rate must lie within 0 to 100 and
            // also be enabled in the configuration: 150 is refused by range, while 21 goes on to
            // CargaAlicuotasIva.
            const vb::Currency tasa = util.TextoACurrency(texto);
            if (texto.trimmed().isEmpty() || tasa == vb::Currency()) return;
            if (tasa < vb::Currency() || tasa > vb::Currency::FromInt(100)) {
                mHayError = true;
                mensaje = QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100");
            } else if (!ModGlobal::CargaAlicuotasIva(static_cast<float>(tasa.ToDouble()))) {
                mHayError = true;
                mensaje = QStringLiteral("Alicuota de IVA no habilitada en configuración");
            }
        }};
    } else if (campo == QLatin1String("costo")) {
        pasos = {[&] { importe(mCostoAnt, "Verifique el campo COSTO, limite 10 caracteres"); }};
    } else if (campo == QLatin1String("precio")) {
        pasos = {[&] { importe(mPrecioAnt, "Verifique el campo precio, limite 10 caracteres"); }};
    } else if (campo == QLatin1String("idunidad")) {
        // The last argument is the position in lblDesc and TxtDesc: 0 for rubro, 1 for type, 2 for
        // unit. Instantanea reads the descriptions in that same order.
        pasos = {[&] { maestro("V_TA_Unidad", "idunidad", 2); }};
    } else if (campo == QLatin1String("idtipo")) {
        pasos = {[&] { maestro("V_TA_TipoArticulo", "idTipo", 1); }};
    } else if (campo == QLatin1String("idrubro")) {
        pasos = {
            [&] { maestro("V_TA_RUBROS", "idRubro", 0); },
            [&] {
                // A blank rubro leaves the weighable mark as it was.
                if (texto.trimmed().isEmpty()) return;
                ado::Recordset rs;
                QString sql = QStringLiteral("SELECT Pesable FROM V_TA_RUBROS WHERE idRubro = ") +
                              db.SQLValue(vb::Variant(util.Rellena(texto, 4)), QStringLiteral("'"));
                db.AbrirRecordset(sql, rs);
                // The mark follows the rubro. It matters at save time, when a weighable article
                // without a barcode receives a scale barcode.
                if (rs.State() != 0 && !rs.EOF_())
                    ChkFields[1]->SetValue(vb::CBool(rs.Fields(QStringLiteral("Pesable")).Value) ? 1 : 0);
                db.CierraRecordset(rs);
            },
        };
    } else if (campo == QLatin1String("cuentaproveedor")) {
        pasos = {[&] {
            if (texto.trimmed().isEmpty()) return;
            QString codigo = texto.trimmed();
            ado::RecordsetPtr rs;
            bool opcional = false;
            if (!ModGlobal::BuscaCuenta(codigo, rs, true, opcional)) {
                mHayError = true;
                mensaje = QStringLiteral("El Codigo Ingresado es inexistente!!!");
                return;
            }
            // The box takes the code as BuscaCuenta left it, and this must come before
            // VerRelacion, which reads the code from the box.
            Txt->SetText(codigo);
            // Without a recordset the view type stays empty and the account is refused below, like
            // any type other than PR or CL.
            const QString vista = rs ? util.TextoCampo(rs->Fields(QStringLiteral("TipoVista")).Value).trimmed() : QString();
            if (vista.compare(QLatin1String("PR"), Qt::CaseInsensitive) != 0 &&
                vista.compare(QLatin1String("CL"), Qt::CaseInsensitive) != 0) {
                mHayError = true;
                mensaje = QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor ");
                return;
            }
            VerRelacion();
            EnfocaProveedor();
        }};
    } else if (campo == QLatin1String("codigoartproveedor")) {
        pasos = {[&] {
            if (texto.trimmed().isEmpty()) return;
            // A condition is the whole WHERE of the existence test: both columns go in it.
            const QString cond = QStringLiteral("cuentaproveedor = ") +
                                 ModGlobal::LiteralSQL(caja("CuentaProveedor")->Text()) +
                                 QStringLiteral(" AND codigoartproveedor = ") + ModGlobal::LiteralSQL(util.Rellena(texto, 25));
            // This is a warning and not a refusal: mHayError stays false and the cashier may go
            // on. It is not shown for an existing article, whose own row could be the match.
            if (db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), util.Rellena(texto, 25),
                                 QStringLiteral("codigoartproveedor"), nullptr, ado::adBSTR, cond) &&
                !mEsModificacion)
                ui::MsgBox(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!\nEs solo un aviso, puede continuar"),
                           ui::vbInformation, QStringLiteral("Atencion"));
        }};
    }
    // Retry runs the same step again, ignore goes on to the next one, and any other answer drops
    // the remaining steps. A missing box ends its step without asking.
    for (size_t i = 0; i < pasos.size(); ++i) {
        bool salir = false;
        for (;;) {
            try {
                pasos[i]();
                break;
            } catch (const vb::VbError& e) {
                if (e.Number == kErrElementoInexistente) break;
                const int r = db.TratamientoErrores(e, std::nullopt, QStringLiteral("CAMPO_VALIDA"));
                if (r == vb::TrapRetry) continue;
                if (r != vb::TrapIgnore) salir = true;
                break;
            }
        }
        if (salir) break;
    }
    // Shown while mValidando is still true, so focus changes caused by the message box do not
    // start another check.
    if (mHayError && !mensaje.isEmpty())
        ui::MsgBox(mensaje, ui::vbCritical, QStringLiteral("Aviso al operador..."));
    mValidando = false;
}

// Decides from the barcode whether the window adds or modifies. Blank means a new article, a match
// loads the stored one, and an unknown barcode starts a new article with whatever description can
// be obtained for it.
void FrmArtAlta::ValidaCodigoBarra(ui::TextBox* Txt) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const QString texto = Txt->Text();
    const auto copiaDescripciones = [this] {
        for (size_t i = 0; i < 3; ++i) TxtDesc[i]->SetText(lblDesc[i]->Caption());
    };
    if (texto.trimmed().isEmpty()) {
        mEsAlta = true;
        mEsModificacion = false;
    } else if (db.ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), UtilTexto().Rellena(texto, 25),
                                QStringLiteral("codigobarra"), &mRsArticulo, ado::adBSTR, QString(), true)) {
        // The search has just left the matching row in mRsArticulo, and that is the row the
        // loading reads.
        CargaArticulo();
    } else {
        bool error = false;
        QString mensaje;
        const QString d = ObtenerDescMaestra(texto, error, mensaje);
        // With ChkLimpiar off, the description found for the barcode is filled in. With it on, the
        // article code is cleared and the cashier is asked to complete the description.
        if (ChkLimpiar->Value() == 0) {
            Caja(QStringLiteral("Descripcion"))->SetText(d);
        } else {
            Caja(QStringLiteral("IdArticulo"))->SetText(QString());
            ui::MsgBox(QStringLiteral("El producto no existe, complete la descripcion para darlo de alta!"),
                       ui::vbInformation, QString::fromUtf8("Atenci\u00f2n"));
        }
        copiaDescripciones();
        mEsAlta = true;
        mEsModificacion = false;
    }
    // Reached after all three outcomes; a picture is fetched only when the option is on and
    // PicLogo is still empty.
    if (PicLogo->Picture().isNull() && ChkBuscarImagen->Value() != 0) DescargarImagen();
}

// Shows the row held by mRsArticulo, which must already be positioned. The order matters:
// AsignarDatos fills the code boxes, VerRelacion turns those codes into captions, and the captions
// are then copied to the description boxes.
void FrmArtAlta::CargaArticulo() {
    AsignarDatos();
    VerRelacion();
    for (size_t i = 0; i < 3; ++i) TxtDesc[i]->SetText(lblDesc[i]->Caption());
    mEsAlta = false;
    mEsModificacion = true;
}

// Opens the lookup for the box that last had the focus; its Tag names the table. An article lookup
// loads the whole article, while the others bring a code that is typed into the box and checked as
// if Enter had been pressed.
void FrmArtAlta::ConsultarCampo() {
    if (mIndiceCampo < 0 || mIndiceCampo >= static_cast<int>(TxtFields.size())) return;
    ui::TextBox* caja = TxtFields[static_cast<size_t>(mIndiceCampo)];
    QString tag = caja->Tag();
    // An empty Tag, or the one blank of the supplier's article code and the picture path: nothing.
    if (tag.trimmed().isEmpty()) return;
    QString valor;
    bool fin = false;
    UtilTexto util;
    vb::RunTrapped(
        {
            [&] {
                if (tag.compare(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) != 0) {
                    QString desc, adicional, cond;
                    bool mostrar = true;
                    valor.clear();
                    Def_QConsulta::ConsultaTabla(tag, desc, valor, adicional, mostrar, cond);
                    return;
                }
                QString tabla = QStringLiteral("V_MA_Articulos"), texto, v;
                ModGlobal::SubConsultaLike(tabla, texto, v);
                // The choice comes back through the shared query object: the wanted field must be
                // named before the value is read.
                gConsulta().CampoDevuelto = QStringLiteral("IdArticulo");
                valor = util.TextoCampo(gConsulta().ValorDevuelto);
                if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), util.Rellena(valor.trimmed(), 25),
                                                  QStringLiteral("IDARTICULO"), &mRsArticulo, ado::adBSTR, QString(),
                                                  true)) {
                    // Written from the row first, because AsignarDatos restores a box whose column
                    // is Null, and the barcode of the article shown before would otherwise stay.
                    TxtFields[kBarra]->SetText(util.TextoCampo(mRsArticulo.Fields(QStringLiteral("codigobarra")).Value));
                    CargaArticulo();
                    caja->SetText(TxtFields[kBarra]->Text().trimmed());
                    // The article is already loaded, so the next step must not simulate Enter and
                    // check it again.
                    fin = true;
                }
            },
            [&] {
                // A lookup that returned nothing leaves the box and the focus untouched.
                if (fin || valor.trimmed().isEmpty()) return;
                caja->SetText(valor.trimmed());
                // A variable is needed because the handler takes the key by reference and may set
                // it to 0.
                int tecla = ui::vbKeyReturn;
                TxtFields_KeyDown(mIndiceCampo, tecla, 0);
            },
        },
        [&](const vb::VbError& e) { return util.DialogoError(e); });
}

// Keeps cost, utility and price in step. A change of cost or utility gives a new price; a change
// of price gives a new utility; any other field changes nothing.
void FrmArtAlta::RecalculaPrecio(const QString& CampoModificado, bool DesdeUtilidad) {
    const bool precioDesdeCosto =
        DesdeUtilidad || CampoModificado.trimmed().compare(QLatin1String("Costo"), Qt::CaseInsensitive) == 0;
    const bool utilidadDesdePrecio =
        !DesdeUtilidad && CampoModificado.trimmed().compare(QLatin1String("Precio"), Qt::CaseInsensitive) == 0;
    if (!precioDesdeCosto && !utilidadDesdePrecio) return;
    UtilTexto util;
    PreciosArticulo::Entrada e;
    // Each figure is read in its own step, so an unreadable one keeps its initial value and the
    // rest are still read. The VAT applies only when the exempt mark is off and mMaestroConIva is
    // set.
    vb::RunIgnoringErrors({
        [&] { e.Costo = util.TextoACurrency(Caja(QStringLiteral("Costo"))->Text()); },
        [&] { e.Precio = util.TextoACurrency(Caja(QStringLiteral("Precio"))->Text()); },
        [&] { e.Tasa = util.TextoACurrency(Caja(QStringLiteral("TasaIVA"))->Text()); },
        [&] {
            // A blank or zero rate falls back to the configured one.
            if (e.Tasa == vb::Currency()) e.Tasa = util.TextoACurrency(ModGlobal::Cfg(QStringLiteral("PIVA")));
        },
        [&] { e.ConIva = ChkFields[0]->Value() == 0 && mMaestroConIva; },
    });
    if (precioDesdeCosto) {
        vb::RunIgnoringErrors({[&] { e.Utilidad = util.TextoACurrency(Caja(QStringLiteral("Utl_P1"))->Text()); }});
        const std::optional<vb::Currency> p = PreciosArticulo::PrecioDesdeUtilidad(e);
        // When no price can be worked out, the one in the box stays.
        if (!p) return;
        Caja(QStringLiteral("Precio"))->SetText(PreciosArticulo::TextoPrecio(*p));
        // Remembers the computed price as already seen. Without this, passing through the price
        // box would look like a change and recompute the utility from the price just derived from
        // it.
        mPrecioAnt = *p;
        return;
    }
    Caja(QStringLiteral("Utl_P1"))->SetText(PreciosArticulo::UtilidadDesdePrecio(e));
}
