#!/usr/bin/env python3
"""The record of what ships and under which licence (third-party.json, beside this file), and
what is written from it:
  thirdparty.py licence OUT         Vindrel's own licence (LICENSE), in CR LF
  thirdparty.py notices KIND OUT    THIRD-PARTY-NOTICES.txt of a file of the release (KIND: x86,
                                    x64, web, deb), each notice from the copyright file of the
                                    Debian package installed here (CR LF, for Windows and zips)
  thirdparty.py debian-copyright [--check] FILE
                                    writes the stanzas of what the source embeds into
                                    debian/copyright, between its two marks; --check says
                                    whether the file already holds them, and fails if not
The copyright of Vindrel itself, for the version resource, is LICENSE's copyright line
(copyright_of), which debian/copyright's "Files: *" stanza repeats."""

import functools
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TRIPLETS = {'x86': 'i686', 'x64': 'x86-64'}
BEGIN = '# Written from packaging/release/third-party.json by thirdparty.py: what the source embeds.'
END = '# End of what thirdparty.py writes.'


@functools.cache
def identity(what):
    """The product's name or its default address, as cmake/identity.cmake sets them; asked once
    each."""
    return subprocess.run(['cmake', f'-DWHAT={what}', '-P', os.path.join(ROOT, 'cmake', 'identity.cmake')],
                          check=True, capture_output=True, text=True).stdout.strip()


def record():
    with open(os.path.join(HERE, 'third-party.json'), encoding='utf-8') as file:
        return json.load(file)


def components(kind):
    """The third-party components of a kind of file, each with its Debian package's name."""
    out = []
    for component in record()['components']:
        if kind in component['in']:
            package = component['package'].replace('{triplet}', TRIPLETS.get(kind, ''))
            out.append({**component, 'package': package})
    return out


def embedded_version(component):
    """The version of the data a source file embeds, from its first line ("... from Unicode
    15.1.0; ...")."""
    with open(os.path.join(ROOT, component['version-from']), encoding='utf-8') as file:
        match = re.search(r' from \S+ ([0-9][0-9.]*)', file.readline())
    if not match:
        raise SystemExit(f'thirdparty.py: {component["version-from"]} names no version')
    return match.group(1)


def version_before(version, limit):
    return subprocess.run(['dpkg', '--compare-versions', version, 'lt', limit]).returncode == 0


def run_time_licence(package, version):
    """The licence of a package the .deb needs at run time; None where the record has none."""
    for entry in record()['run-time']:
        if re.search(entry['packages'], package) and (
                'before' not in entry or version_before(version, entry['before'])):
            return entry['licence']
    return None


def paragraphs(text):
    return [p for p in re.split(r'\n\s*\n', text) if p.strip()]


def field(paragraph, name):
    """A field of a deb822 paragraph: its first line and its continuation lines."""
    match = re.search(rf'^{name}:[ \t]*(.*(?:\n[ \t].*)*)', paragraph, re.MULTILINE | re.IGNORECASE)
    return match.group(1) if match else None


# The licence names of Debian's copyright files, as SPDX writes them; a name SPDX lacks is a
# LicenseRef of its own.
SPDX = {
    'expat': 'MIT', 'apache': 'Apache-2.0', 'bsd-2-clause': 'BSD-2-Clause',
    'bsd-3-clause': 'BSD-3-Clause', 'bsd-2-clause-netbsd': 'BSD-2-Clause-NetBSD', 'isc': 'ISC',
    'zpl-2.1': 'ZPL-2.1', 'sil-ofl-1.1': 'OFL-1.1', 'ncsa~llvm': 'NCSA', 'ncsa~mozilla': 'NCSA',
    'apache-2.0 with llvm exception': 'Apache-2.0 WITH LLVM-exception',
}


def spdx_names(licence):
    """The SPDX names of a Debian License field's expression ("Expat or Apache")."""
    names = set()
    for name in re.split(r'\s+(?:or|and)\s+', licence.strip()):
        names.add(SPDX.get(name.lower(), 'LicenseRef-' + re.sub(r'[^A-Za-z0-9.-]', '-', name)))
    return names


def stanza_licences(component):
    """The SPDX names of every licence that the component's notice gives its files under."""
    names = set()
    for paragraph in paragraphs(notice(component)):
        if field(paragraph, 'Files') is not None:
            names |= spdx_names(field(paragraph, 'License').split('\n', 1)[0])
    return names


def notice(component):
    """The notice of a component, from its package's copyright file: the stanzas the record
    names, with the licence texts they refer to; or the whole file; or the file of the source
    that the record names instead."""
    if 'notice-file' in component:
        with open(os.path.join(ROOT, component['notice-file']), encoding='utf-8') as file:
            return file.read().strip('\n')
    path = f'/usr/share/doc/{component["package"]}/copyright'
    with open(path, encoding='utf-8') as file:
        text = file.read()
    # Without trailing blanks and with tabs as spaces, as debian/copyright must hold them.
    text = '\n'.join(line.rstrip().expandtabs() for line in text.split('\n'))
    if component['notice'] == 'whole':
        # From the line the record names on, where the file opens with words of its own.
        start = text.find(component.get('from', ''))
        if start < 0:
            raise SystemExit(f'thirdparty.py: {path} has no line "{component["from"]}"')
        return text[start:].strip('\n')
    wanted = component['notice']
    kept = []
    licences = {}
    for paragraph in paragraphs(text):
        files = field(paragraph, 'Files')
        if files is None:
            licence = field(paragraph, 'License')
            if licence is not None and '\n' in licence:
                licences[licence.split('\n', 1)[0].strip()] = paragraph
            continue
        # A path that ends in "/" takes every stanza below it; any other, its own stanza.
        if any(name == pattern or pattern.endswith('/') and name.startswith(pattern)
               for name in files.split() for pattern in wanted):
            kept.append(paragraph)
    if not kept:
        raise SystemExit(f'thirdparty.py: no stanza of {path} matches {wanted}')
    # The licence texts that the kept stanzas name without giving them.
    named = []
    for paragraph in kept:
        licence = field(paragraph, 'License')
        if '\n' not in licence.strip():
            for name in re.split(r'\s+(?:or|and)\s+', licence.strip()):
                name = re.sub(r'\s+with\s+.*', '', name)
                if name in licences and licences[name] not in named:
                    named.append(licences[name])
    return '\n\n'.join(kept + named)


def notice_source(component):
    """Where a component's notice is taken from."""
    if 'notice-file' in component:
        return component['notice-file']
    return f'/usr/share/doc/{component["package"]}/copyright'


def notices_text(kind):
    rule = '=' * 78
    parts = [
        f'Vindrel, {identity("name")}: the third-party components of this file, and their notices',
        '',
        f'Vindrel itself is under the {record()["vindrel"]["licence"]} licence: LICENSE.txt.',
        'This file also carries the following, each under its own licence (an SPDX expression).',
        '',
    ]
    listed = components(kind)
    for component in listed:
        parts.append(f'- {component["name"]} ({component["licence"]}): {component["what"]}; '
                     f'from the Debian package {component["package"]}')
    shown = {}
    for component in listed:
        text = notice(component)
        parts += ['', rule, f'{component["name"]}', f'{component["licence"]}',
                  f'From {notice_source(component)}', rule, '']
        if text in shown:
            parts.append(f'The same notice as {shown[text]}, above.')
        else:
            shown[text] = component['name']
            parts.append(text)
    return '\n'.join(parts) + '\n'


def write_notices(kind, out):
    with open(out, 'w', encoding='utf-8', newline='\r\n') as file:
        file.write(notices_text(kind))


def licence_paragraph(component):
    """The licence of an embedded component, as a stanza's License field: its SPDX
    expression, then the licence's own text, from the notice."""
    text = notice(component)
    body = []
    for line in text.split('\n'):
        body.append(' ' + line if line.strip() else ' .')
    return f'License: {component["licence"]}\n' + '\n'.join(body)


def notice_comment(component):
    if 'notice-file' in component:
        return (f'The notice is the licence of the version the source embeds '
                f'({embedded_version(component)}), {component["notice-file"]}.')
    return f'The notice is the one of Debian\'s {component["package"]} package.'


def debian_stanzas():
    stanzas = []
    for component in record()['components']:
        if 'source-files' not in component:
            continue
        stanzas.append(
            f'Files: {" ".join(component["source-files"])}\n'
            f'Copyright: {component["copyright"]}\n'
            f'Comment: {component["name"]}: {component["what"]}. {notice_comment(component)}\n'
            + licence_paragraph(component))
    return '\n\n'.join(stanzas)


def with_debian_stanzas(text):
    begin = text.find(BEGIN)
    end = text.find(END)
    if begin < 0 or end < begin:
        raise SystemExit(f'thirdparty.py: debian/copyright lacks the marks "{BEGIN}" and "{END}"')
    return text[:begin] + BEGIN + '\n\n' + debian_stanzas() + '\n\n' + text[end:]


def copyright_of(path):
    """The holder and years of Vindrel itself: LICENSE's line "Copyright (c) YEARS HOLDER", or
    the Copyright of the "Files: *" stanza of a copyright file in Debian's format."""
    with open(path, encoding='utf-8') as file:
        text = file.read()
    found = re.search(r'^Copyright \(c\) (.+)$', text, re.MULTILINE)
    if found:
        return found.group(1).strip()
    for paragraph in paragraphs(text):
        if (field(paragraph, 'Files') or '').strip() == '*':
            return ' '.join(field(paragraph, 'Copyright').split())
    raise SystemExit(f'thirdparty.py: no copyright of Vindrel in {path}')


def main(arguments):
    if arguments[:1] == ['licence'] and len(arguments) == 2:
        with open(os.path.join(ROOT, record()['vindrel']['notice']), encoding='utf-8') as file:
            text = file.read()
        with open(arguments[1], 'w', encoding='utf-8', newline='\r\n') as file:
            file.write(text)
    elif arguments[:1] == ['notices'] and len(arguments) == 3:
        write_notices(arguments[1], arguments[2])
    elif arguments[:1] == ['debian-copyright'] and len(arguments) in (2, 3):
        path = arguments[-1]
        with open(path, encoding='utf-8') as file:
            text = file.read()
        written = with_debian_stanzas(text)
        if '--check' in arguments:
            if written != text:
                raise SystemExit(f'{path} is not what packaging/release/third-party.json gives: '
                                 f'run packaging/release/thirdparty.py debian-copyright {path}')
        else:
            with open(path, 'w', encoding='utf-8') as file:
                file.write(written)
    elif arguments[:1] == ['copyright'] and len(arguments) == 2:
        print(copyright_of(arguments[1]))
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
