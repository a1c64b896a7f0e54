// The export to a spreadsheet workbook (.xlsx, written with libxlsxwriter): a report list as the
// operator sees it becomes a workbook in the data folder's "exportaciones" folder, which is then
// opened with the desktop's default program for it.
#pragma once
#include <QString>
#include <functional>

class LookupList;

namespace ModExportarExcel {

// The folder the workbooks are written to; empty (the default): <data folder>/exportaciones.
QString& CarpetaExportaciones();
// How a written workbook is opened (the desktop's default program); tests replace it.
std::function<void(const QString& Ruta)>& AbreLibro();

// The list's columns wider than 50 twips, in their order, as the heading row (row 1: a blue band
// with white bold text, widths in twips / 90) and one row per item from row 3 (only the ticked
// ones with SoloMarcados): a positive amount as a number "#,##0.00", a date as "dd/mm/yyyy",
// anything else as text. The three date columns (sheet columns from 1; negative: none) are
// formatted as dates. VistaPrevia: a landscape page. The workbook is named
// <Prefijo>-<yyyymmdd-hhmmss>.xlsx and opened; the path comes back, empty when it could not be
// written (the operator was told "No se pudo crear el libro <ruta>: <motivo>.").
QString ExportarListViewExcel(const LookupList& Lista, bool VistaPrevia, bool SoloMarcados, int ColumnaFecha1,
                              int ColumnaFecha2, int ColumnaFecha3, const QString& Prefijo = QStringLiteral("Lista"));

}  // namespace ModExportarExcel
