// The exports to a spreadsheet workbook (.xlsx): a report list as the operator sees it, or the
// rows of a query typed field by field with shaded rows, title rows and totals. The workbook is
// built in memory (LibroExcel) and written at the end: to the file the caller names, or to a new
// file in the temporary folder that is then opened with the desktop's spreadsheet program.
#pragma once
#include "transfer/LibroExcel.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class LookupList;
class QLabel;

namespace ModExportarExcel {

// The workbook of the export under way (set by NuevoLibroExcel, released at the end of each
// export), the title and subtitle of the next heading (empty: no such row) and the row of the
// heading FormateaEncabezadoExcel wrote last. One export at a time.
std::unique_ptr<LibroExcel>& gAppExcel();
QString& gTituloExcel();
QString& gSubtituloExcel();
double& gFilaExcel();

// The folder of the workbooks that are opened rather than saved; empty (the default): the
// temporary folder.
QString& CarpetaExportaciones();

// A new workbook of `Hojas` sheets into gAppExcel; 0 becomes 2 (written back).
void NuevoLibroExcel(int& Hojas);
// On the active sheet: the title row (title in column 1, the server's date "dd/MM" in column
// Columnas - 1, red, size 16, bold) and the subtitle row when they are set, the base size 11,
// then the heading row: a bordered blue band with white bold text over columns 1 to the highest
// index of Titulos, titles in columns 1 to Columnas - 1; column k's width Anchos[k] / 90 for k
// from 1 to the highest index of Anchos - 1. Entry 0 of both arrays is unused.
void FormateaEncabezadoExcel(int Columnas, const QStringList& Titulos, const std::vector<long>& Anchos);
// The letters of sheet column Indice + 1, "A" to "AZ"; empty from 52 on.
QString LetraColumnaExcel(int Indice);
// The letters of any sheet column from 1 ("A", …, "AZ", "BA", …).
QString LetrasColumna(int Columna);

// The list's columns wider than 50 twips as the heading row, the first item in row 3 (only the
// checked ones with SoloMarcados): a positive amount as a number under "#,##0.00", a date as a
// date under "dd/mm/yyyy", anything else as text; the three date columns (sheet columns from 1,
// negative: none) formatted as dates first. VistaPrevia: a landscape page. The workbook goes to
// a new file of the temporary folder and is opened. Returns its path, empty when none was
// written (the operator was told why).
QString ExportarListViewExcel(const LookupList& Lista, bool VistaPrevia, bool SoloMarcados, int ColumnaFecha1,
                              int ColumnaFecha2, int ColumnaFecha3);

// Runs SentenciaSQL (SQL Server text, read through the data layer) and writes its rows below the
// heading of its fields (all but one named exactly "ID"), typed by field: a non-zero amount of an
// integer field as a number, of a numeric or currency field under "#,##0.00", of any other field
// as text under "@"; a date under "dd/mm/yyyy" (a value with a time of day: the time under
// "hh:mm:ss", except in "FhUltimoCosto"); anything else as its trimmed text; NULL empty. Rows
// shaded grey and white alternately; Titulo and Subtitulo as title rows; a "=SUM" under each
// field named in CamposTotales (comma-separated, exact names). Progreso: a label the progress
// bar is drawn on; nullptr: the progress window, whose Cancel stops the rows (no totals then).
// End: VistaPrevia or an empty Archivo: a new file of the temporary folder, opened; else
// written to Archivo (an existing one is replaced only by the complete new workbook). A query
// without rows or a file that cannot be written: the operator is told, nothing is written.
// Returns the path written, empty when none.
QString ExportarRecordsetExcel(const QString& SentenciaSQL, bool VistaPrevia, const QString& Titulo,
                               const QString& Subtitulo, const QString& Archivo, QLabel* Progreso,
                               const QString& CamposTotales);

}  // namespace ModExportarExcel
