#!/usr/bin/env python3
"""Writes the workbook fixtures of the import tests, part by part with zipfile, so that every
value kind and every bad file is exactly what the tests expect. Run from this folder; values.xls
and lo-values.ods are then written by LibreOffice 7.4 from values.xlsx:

    soffice --headless --convert-to xls values.xlsx
    soffice --headless --convert-to ods --outdir lo values.xlsx && mv lo/values.ods lo-values.ods
"""
import struct
import zipfile

NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" ' \
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def xlsx(path, sheets, shared=None, styles=None, date1904=False, compression=zipfile.ZIP_DEFLATED):
    """sheets: list of (name, sheet xml)."""
    with zipfile.ZipFile(path, 'w', compression) as z:
        ct = 'application/vnd.openxmlformats-officedocument.spreadsheetml.'
        z.writestr('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http:'
                   '//schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" '
                   'ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default '
                   'Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" '
                   'ContentType="%ssheet.main+xml"/>%s<Override PartName="/xl/sharedStrings.xml" '
                   'ContentType="%ssharedStrings+xml"/><Override PartName="/xl/styles.xml" '
                   'ContentType="%sstyles+xml"/></Types>' % (ct, ''.join(
                       '<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="%sworksheet+xml"/>'
                       % (i + 1, ct) for i in range(len(sheets))), ct, ct))
        z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" '
                   'Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % REL)
        rels = ''.join('<Relationship Id="rId%d" Type="%s/worksheet" Target="worksheets/sheet%d.xml"/>'
                       % (i + 1, REL, i + 1) for i in range(len(sheets)))
        rels += '<Relationship Id="rS" Type="%s/sharedStrings" Target="sharedStrings.xml"/>' % REL
        rels += '<Relationship Id="rY" Type="%s/styles" Target="/xl/styles.xml"/>' % REL
        z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships">' + rels + '</Relationships>')
        z.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook %s>%s<sheets>%s</sheets>'
                   '</workbook>' % (NS, '<workbookPr date1904="1"/>' if date1904 else '<workbookPr/>',
                                    ''.join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (n, i + 1, i + 1)
                                            for i, (n, _) in enumerate(sheets))))
        for i, (_, xml) in enumerate(sheets):
            z.writestr('xl/worksheets/sheet%d.xml' % (i + 1), xml)
        z.writestr('xl/sharedStrings.xml', '<sst %s>%s</sst>' % (NS, shared or ''))
        z.writestr('xl/styles.xml', styles or STYLES)


# Cell formats: 0 general, 1 built-in date (14), 2 custom date and time, 3 built-in time (20),
# 4 a custom number format that only looks like letters ("0.00 \"dm\""), 5 elapsed [h]:mm.
STYLES = ('<styleSheet %s><numFmts count="3"><numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd '
          'hh:mm"/><numFmt numFmtId="165" formatCode="0.00 &quot;dm&quot;"/><numFmt numFmtId="166" '
          'formatCode="[h]:mm"/></numFmts><cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>'
          '<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="20"/>'
          '<xf numFmtId="165"/><xf numFmtId="166"/></cellXfs></styleSheet>') % NS


def sheet(rows, extra=''):
    return '<?xml version="1.0" encoding="UTF-8"?><worksheet %s><sheetData>%s</sheetData>%s</worksheet>' % (
        NS, rows, extra)


# Shared strings: 0 plain, 1 rich text with a phonetic run, 2 entities and a number-like text.
SHARED = ('<si><t>Length</t></si><si><r><rPr><b/></rPr><t>Wid</t></r><r><t xml:space="preserve">th '
          'mm</t></r><rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si><si><t>a&amp;b &lt;&#x3bc;m&gt;</t></si>'
          '<si><t>Date</t></si><si><t>12.5</t></si>')

VALUES = sheet(
    # B1:G1 names; the used range starts at B1, so column B becomes the table's column 1.
    '<row r="1"><c r="B1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c><c r="D1" t="inlineStr">'
    '<is><r><t>Inl</t></r><r><t>ine</t></r></is></c><c r="E1" t="s"><v>3</v></c><c r="F1" t="s"><v>2</v></c>'
    '<c r="G1" t="str"><f>"Mixed"</f><v>Mixed</v></c></row>'
    '<row r="2"><c r="B2"><v>0.1</v></c><c r="C2"><v>0.33333333333333331</v></c><c r="D2" t="b"><v>1</v></c>'
    '<c r="E2" s="1"><v>45366</v></c><c r="F2" t="e"><v>#DIV/0!</v></c><c r="G2"><v>7</v></c></row>'
    '<row r="3"><c r="B3"><v>-2.5E+20</v></c><c r="C3"><f>B2*3</f><v>0.30000000000000004</v></c>'
    '<c r="D3" t="b"><v>0</v></c><c r="E3" s="2"><v>45366.604166666664</v></c>'
    '<c r="F3" t="s"><v>4</v></c><c r="G3" s="1"><v>60</v></c></row>'
    '<row r="4"><c r="B4"><v>1.0000000000000002</v></c><c r="C4" s="4"><v>2.5</v></c>'
    '<c r="E4" s="3"><v>0.5</v></c><c r="G4" s="2"><v>1</v></c></row>'
    # B5:C6 merged; C5 holds a value the merge covers.
    '<row r="5"><c r="B5"><v>5e-324</v></c><c r="C5"><v>99</v></c><c r="E5" s="5"><v>1.5</v></c></row>'
    '<row r="6"><c r="B6" s="1"/><c r="C6"/></row>'
    '<row r="7"><c r="B7"><v>1.7976931348623157E+308</v></c></row>',
    '<mergeCells count="1"><mergeCell ref="B5:C6"/></mergeCells>')

SECOND = sheet('<row r="3"><c r="C3"><v>1</v></c><c r="D3"><v>2</v></c></row>'
               '<row r="4"><c r="C4"><v>3</v></c><c r="D4"><v>4</v></c></row>')
SECOND = SECOND.replace('<sheetData>', '<dimension ref="C3:D4"/><sheetData>')

xlsx('values.xlsx', [('Values', VALUES), ('Second', SECOND)], SHARED)

# The 1904 date system: serial 0 is 1904-01-01.
xlsx('dates1904.xlsx', [('Dates', sheet('<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1">'
                                         '<v>43904</v></c></row>'))], date1904=True)

# Not well formed: the end tag of a cell does not match.
xlsx('malformed.xlsx', [('Bad', sheet('<row r="1"><c r="A1"><v>1</v></row>'))])

# A truncated archive: the first half of values.xlsx.
data = open('values.xlsx', 'rb').read()
open('truncated.xlsx', 'wb').write(data[:len(data) // 2])
open('notzip.xlsx', 'w').write('Length,Width\n1,2\n')

# How Office stores a workbook encrypted with a password: a compound file whose directory holds
# the streams "EncryptionInfo" and "EncryptedPackage". Only the markers are here.
header = bytes.fromhex('D0CF11E0A1B11AE1') + bytes(504)
entries = b''.join(n.encode('utf-16-le').ljust(64, b'\0') + bytes(64)
                   for n in ('Root Entry', 'EncryptionInfo', 'EncryptedPackage'))
open('encrypted.xlsx', 'wb').write(header + entries.ljust(512, b'\0'))

# A decompression bomb: a sheet of 250 MB (blanks between two rows), a few kilobytes packed.
xlsx('bomb.xlsx', [('Bomb', sheet('<row r="1"><c r="A1"><v>1</v></c></row>' + ' ' * (250 << 20)))],
     compression=zipfile.ZIP_BZIP2)

# The same bomb declaring 1000 bytes for its sheet in both of the archive's headers: the reader
# must count what it unpacks rather than trust the declared size.
data = bytearray(open('bomb.xlsx', 'rb').read())
name = b'xl/worksheets/sheet1.xml'
for signature, name_length_at, name_at, size_at in ((b'PK\x03\x04', 26, 30, 22), (b'PK\x01\x02', 28, 46, 24)):
    at = data.find(signature)
    while at >= 0:
        n = struct.unpack_from('<H', data, at + name_length_at)[0]
        if data[at + name_at:at + name_at + n] == name:
            struct.pack_into('<I', data, at + size_at, 1000)
        at = data.find(signature, at + 4)
open('liar.xlsx', 'wb').write(data)

# Every row of a sheet, 1,048,576 of them, each with one value (rows and cells without
# references), packed to a few kilobytes.
rows = '<row><c><v>1.5</v></c><c t="s"><v>0</v></c></row>' * 1048576
xlsx('allrows.xlsx', [('Rows', sheet(rows))], '<si><t>x</t></si>', compression=zipfile.ZIP_BZIP2)


# OpenDocument.
ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"')


def ods(path, body, manifest_extra=''):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
        z.writestr('META-INF/manifest.xml', '<?xml version="1.0"?><manifest:manifest xmlns:manifest='
                   '"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"><manifest:file-entry '
                   'manifest:full-path="content.xml" manifest:media-type="text/xml">%s'
                   '</manifest:file-entry></manifest:manifest>' % manifest_extra)
        z.writestr('content.xml', '<?xml version="1.0" encoding="UTF-8"?><office:document-content '
                   '%s office:version="1.2"><office:body><office:spreadsheet>%s</office:spreadsheet></office:body>'
                   '</office:document-content>' % (ODS_NS, body))


def cell(attrs, text=''):
    return '<table:table-cell %s>%s</table:table-cell>' % (attrs, '<text:p>%s</text:p>' % text if text else '')


F = 'office:value-type="float" office:value="%s"'
ODS_VALUES = (
    '<table:table table:name="Measures"><table:table-column table:number-columns-repeated="16384"/>'
    '<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>'
    '<table:table-row><table:table-cell/>' + cell('office:value-type="string"', 'Length') +
    cell('office:value-type="string"', 'Two<text:s text:c="2"/>spaces') + cell('office:value-type="string"', 'When') +
    cell('office:value-type="string"', 'Flag') + cell('office:value-type="string"', 'Err') + '</table:table-row>'
    '<table:table-row><table:table-cell/>' + cell(F % '0.1', '0.10') + cell(F % '3.14159265358979', '3.14') +
    cell('office:value-type="date" office:date-value="2024-03-15"', '15.03.24') +
    cell('office:value-type="boolean" office:boolean-value="true"', 'TRUE') +
    cell('table:formula="of:=1/0" office:value-type="float" office:value="0" calcext:value-type="error"', '#DIV/0!') +
    '</table:table-row>'
    # repeated twice: one row with a value repeated over three columns
    '<table:table-row table:number-rows-repeated="2"><table:table-cell/><table:table-cell table:number-columns-repeated="3" '
    + (F % '2.5') + '><text:p>2.5</text:p></table:table-cell>' +
    cell('office:value-type="time" office:time-value="PT14H30M00S"', '14:30') +
    cell('office:value-type="percentage" office:value="0.125"', '12.5%') + '</table:table-row>'
    # a merged area B7:C7 whose covered cell still holds a value, and a note on D7
    '<table:table-row><table:table-cell/><table:table-cell table:number-columns-spanned="2" ' + (F % '7') +
    '><text:p>7</text:p></table:table-cell><table:covered-table-cell ' + (F % '8') + '><text:p>8</text:p>'
    '</table:covered-table-cell><table:table-cell office:value-type="string"><office:annotation><text:p>note</text:p>'
    '</office:annotation><text:p>line one</text:p><text:p>line two</text:p></table:table-cell>'
    + cell('office:value-type="date" office:date-value="2024-03-15T06:00:00"', 'x') + '</table:table-row>'
    # a million empty rows to the end of the sheet
    '<table:table-row table:number-rows-repeated="1048569"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>'
    '</table:table>'
    # wider than the input table: one value repeated over 300 columns in row 2
    '<table:table table:name="Wide"><table:table-row><table:table-cell ' + (F % '1') + '><text:p>1</text:p></table:table-cell></table:table-row>'
    '<table:table-row><table:table-cell table:number-columns-repeated="300" ' + (F % '2') + '><text:p>2</text:p></table:table-cell>'
    '</table:table-row></table:table>'
    '<table:table table:name="Empty"><table:table-row table:number-rows-repeated="1048576"><table:table-cell/></table:table-row></table:table>')
ods('values.ods', ODS_VALUES)
ods('encrypted.ods', '', '<manifest:encryption-data manifest:checksum-type="SHA1"/>')
