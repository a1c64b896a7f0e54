// The article query window's searches: the filter panel, the quick search and the one search
// procedure they and the trees end in, which builds the statement, runs it and fills the list in
// blocks, showing the progress window only for a search that lasts.
#include "articles/ConsultaArticulos.h"
#include "articles/FrmConsArticulos.h"
#include "common/Dll_Display.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "common/ModGlobal_Objetos.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int kPausaMs = 50;        // the list redrawn and the cancel button read this often
constexpr int kCartelMs = 300;      // a search that lasts longer shows the progress window
constexpr int kBloqueStock = 200;   // codes read in one stock statement

// The filter boxes the panel turns into conditions.
constexpr const char* kFiltros[] = {"Codigo", "DescripcionArticulo", "DescripcionRubro", "DescripcionTipo",
                                    "DescripcionFamilia", "CodigoArtProveedor", "NombreProveedor"};

}  // namespace

void FrmConsArticulos::CmdBuscar_Click() {
    if (mBuscando) return;
    vb::RunTrapped(
        {[&] {
            ui::TextBox* clase = Caja(QStringLiteral("CLASE"));
            const double n = UtilTexto().TextoADouble(clase->Text().trimmed());
            clase->SetText(vb::CStr(vb::Variant(n)));
            // The class goes up to 8, as the price column and the validation take it.
            if (n > 8) {
                ui::MsgBox(QStringLiteral("Clase de Precio incorrecta!"), ui::vbOKOnly);
                return;
            }
            std::vector<ConsultaArticulos::Filtro> cajas;
            for (const char* campo : kFiltros)
                if (ui::TextBox* c = Caja(QLatin1String(campo))) cajas.emplace_back(c->DataField(), c->Text());
            const QString where = ConsultaArticulos::CondicionFiltros(cajas, OptSearch[1]->isChecked(), pListasCompras);
            cargarArticulos(QString(), QString(), QString(), QString(), where, true, false);
            ListView1View->setFocus();
        }},
        [](const vb::VbError& e) { return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("CmdBuscar_Click")); });
}

void FrmConsArticulos::CmdAceptarBusqueda_Click() {
    if (mBuscando) return;
    const QString where = ConsultaArticulos::CondicionBusqueda(TxtBusqueda->Text(), OptSearch[1]->isChecked());
    if (!where.isEmpty()) cargarArticulos(QString(), QString(), QString(), QString(), where, true, false);
    TxtBusqueda->SetText(QString());
    ListView1View->setFocus();
}

void FrmConsArticulos::CmdCerrarBusqueda_Click() {
    vb::RunIgnoringErrors({[&] { TxtBusqueda->SetText(QString()); }, [&] { ListView1View->setFocus(); }});
}

void FrmConsArticulos::cargarArticulos(QString Rubro, QString Tipo, QString Familia, QString Proveedor,
                                       QString Where, bool Busqueda, bool RepetirUltimaConsulta) {
    // A request while a search fills the list (during its event pump) is ignored.
    if (mBuscando) return;
    if (RepetirUltimaConsulta && !mUltimaConsulta) return;
    struct Guarda {
        bool& b;
        explicit Guarda(bool& x) : b(x) { b = true; }
        ~Guarda() { b = false; }
    } ocupado(mBuscando);
    DB_Dll& db = ModGlobal::gDB.Get();
    ado::Recordset rs;
    QString ruta;
    bool catalogo = false, cancelado = false, cartel = false;
    ConsultaArticulos::Parametros p;
    ConsultaArticulos::Sentencia s;
    QElapsedTimer reloj;
    reloj.start();
    // Rows wait here between redraws; items before `conStock` have their stock filled.
    std::vector<LookupList::Item> pendientes;
    int conStock = 1;
    const auto vuelca = [&] {
        if (!pendientes.empty()) ListView1->AddMany(std::move(pendientes));
        pendientes.clear();
        while (ListView1->Count() - conStock + 1 >= kBloqueStock) {
            LlenaStock(conStock, conStock + kBloqueStock - 1);
            conStock += kBloqueStock;
        }
    };
    const bool completa = vb::RunTrapped(
        {[&] {
             ruta = ModGlobal::Cfg(QStringLiteral("RUTAIMAGENES")).trimmed();
             catalogo = chkImagenes->isChecked();
         },
         [&] { SSTab2->setCurrentIndex(0); },
         [&] {
             // The repeat keeps the last search's parameters and builds its statement again from
             // the header boxes as they are now.
             if (RepetirUltimaConsulta) {
                 p = *mUltimaConsulta;
             } else {
                 p.Rubro = Rubro;
                 p.Tipo = Tipo;
                 p.Familia = Familia;
                 p.Proveedor = Proveedor;
                 p.Where = Where;
                 p.Busqueda = Busqueda;
             }
             p.EsCompras = EsCompras;
             p.EsVentas = EsVentas;
             p.ListasCompras = pListasCompras;
             p.Lista = Caja(QStringLiteral("LISTA"))->Text();
             p.Top = ConsultaArticulos::TopConsulta(ModGlobal::gTopDefault);
             s = ConsultaArticulos::Arma(p);
         },
         [&] { Encolumnar(s.Nivel); },
         [&] {
             mConsultaActual = s.Sql;
             db.AbrirRecordset(mConsultaActual, rs);
             if (rs.State() == 0) throw vb::VbError(3704, QStringLiteral("La operación no está permitida si el objeto está cerrado."));
         },
         [&] {
             if (rs.EOF_()) return;
             jPrecio = ConsultaArticulos::ColumnaPrecio(Caja(QStringLiteral("CLASE"))->Text());
             if (catalogo) {
                 PasadaImagenes(rs, ruta);
                 ListView1->SetIcons(&ImageArticulos);
             } else {
                 ListView1->SetIcons(&ImageList1);
             }
             while (!rs.EOF_()) {
                 pendientes.push_back(ItemDeFila(rs, s.Nivel, catalogo));
                 rs.MoveNext();
                 if (reloj.elapsed() < kPausaMs) continue;
                 vuelca();
                 if (!cartel && reloj.elapsed() >= kCartelMs) {
                     ModGlobal::gCartel().CartelInicio(QStringLiteral("Cargando Articulos"), true);
                     cartel = true;
                 }
                 if (cartel) {
                     ModGlobal::gCartel().CartelMostrar(cancelado, rs.EOF_() ? vb::Variant(QString())
                                                                            : rs[QStringLiteral("IdArticulo")]);
                     if (cancelado) break;
                 } else {
                     QCoreApplication::processEvents();
                 }
                 reloj.restart();
             }
             if (!pendientes.empty()) ListView1->AddMany(std::move(pendientes));
             pendientes.clear();
             // The blocks still to read, sent in one exchange where the engine takes several.
             const int total = ListView1->Count();
             if (conStock <= total) {
                 ado::Connection::ReadsOnce unaVez(db.gCnn);
                 QStringList bloques;
                 for (int k = conStock; k <= total; k += kBloqueStock)
                     bloques << SentenciaStock(k, std::min(k + kBloqueStock - 1, total), nullptr);
                 db.LeeJuntas(bloques);
                 for (int k = conStock; k <= total; k += kBloqueStock)
                     LlenaStock(k, std::min(k + kBloqueStock - 1, total));
             }
         }},
        [&](const vb::VbError& e) {
            if (cartel) ModGlobal::gCartel().CartelCerrar();
            cartel = false;
            return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("CargarArticulos"));
        });
    if (cartel) ModGlobal::gCartel().CartelCerrar();
    db.CierraRecordset(rs);
    mBuscando = false;
    // The first item is the selected one: the detail panel shows it.
    if (ListView1->Count() > 0) ListView1_ItemClick();
    if (!completa) return;
    if (cancelado) mUltimaConsulta.reset();
    else mUltimaConsulta = std::make_unique<ConsultaArticulos::Parametros>(p);
}
