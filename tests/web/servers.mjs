// Debian's nginx and Apache, started by a test on a free port of 127.0.0.1 with a configuration
// of the test's own: Debian's MIME types and modules, the README's samples for the folders that
// ask for them, and nothing else; and a server of the test's own that sends files wrong. Each is
// stopped by its own handle; nothing is left running.

import {spawn} from 'node:child_process';
import {createHash} from 'node:crypto';
import {chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import net from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';

import {types} from '../../scripts/serve.mjs';

const samples = join(dirname(fileURLToPath(import.meta.url)), '../../packaging/web');
const asRoot = process.getuid?.() === 0;

export async function freePort() {
    const probe = net.createServer();
    await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
    const {port} = probe.address();
    await new Promise((resolve) => probe.close(resolve));
    return port;
}

// Waits until child accepts connections on port; what it logged (log) tells why it did not.
export async function accepting(port, child, log) {
    for (let i = 0; i < 200; ++i) {
        if (child.exitCode !== null)
            break;
        const open = await new Promise((resolve) => {
            const socket = net.connect(port, '127.0.0.1', () => {
                socket.end();
                resolve(true);
            });
            socket.on('error', () => resolve(false));
        });
        if (open)
            return;
        await new Promise((resolve) => setTimeout(resolve, 50)); // polling for the port
    }
    throw new Error(`the server did not start${log ? `: ${readFileSync(log, 'utf8')}` : ''}`);
}

function handle(name, child, dir, port) {
    return {
        name,
        port,
        origin: `http://127.0.0.1:${port}`,
        async close() {
            if (child.exitCode === null && child.signalCode === null) {
                const exited = new Promise((resolve) => child.once('exit', resolve));
                child.kill('SIGTERM');
                await exited;
            }
            rmSync(dir, {recursive: true, force: true});
        },
    };
}

// What a school's own server may already say for every site it serves: headers of its own, and
// a month's caching of every script and style sheet, wherever they are.
export const schoolHeaders = {
    'strict-transport-security': 'max-age=31536000',
    'referrer-policy': 'strict-origin-when-cross-origin',
};

// Serves root; each folder of withSamples (as 'a') gets the README's sample. With school, the
// server block is a school's (schoolHeaders, and a site-wide location by regular expression
// that caches scripts for 30 days), and the sample repeats its add_header lines, as it asks.
export async function startNginx(root, withSamples, port, {school = false} = {}) {
    port ??= await freePort();
    const dir = mkdtempSync(join(tmpdir(), 'vindrel-nginx-'));
    const sample = readFileSync(join(samples, 'nginx.conf'), 'utf8');
    const own = Object.entries(schoolHeaders).map(([name, value]) => `add_header ${name} "${value}" always;`);
    const locations = withSamples.map((folder) => sample.replaceAll('/vindrel/', `/${folder}/`)
        .replace('# (the server block\'s add_header lines)', school ? own.join('\n    ') : ''));
    const schoolRules = school ? `${own.join('\n        ')}
        location ~* \\.(js|wasm|css)$ { expires 30d; }` : '';
    const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
        .map((kind) => `${kind}_temp_path ${dir}/${kind};`).join('\n');
    const config = join(dir, 'nginx.conf');
    writeFileSync(config, `${asRoot ? 'user www-data;' : ''}
daemon off;
worker_processes 1;
pid ${dir}/nginx.pid;
error_log ${dir}/error.log;
events {}
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    ${temp}
    server {
        listen 127.0.0.1:${port};
        root ${root};
        ${schoolRules}
        ${locations.join('\n')}
    }
}
`);
    const child = spawn('/usr/sbin/nginx', ['-c', config, '-p', dir, '-e', `${dir}/error.log`],
        {stdio: 'ignore'});
    await accepting(port, child, `${dir}/error.log`);
    return handle('nginx', child, dir, port);
}

// With school, the server's own configuration sends schoolHeaders and caches scripts and the
// core for 30 days (mod_expires).
export async function startApache(root, withSamples, port, {school = false} = {}) {
    port ??= await freePort();
    const dir = mkdtempSync(join(tmpdir(), 'vindrel-apache-'));
    chmodSync(dir, 0o755);
    const modules = ['mpm_event', 'authz_core', 'mime', 'headers', 'dir', 'expires'].map((name) =>
        `LoadModule ${name}_module /usr/lib/apache2/modules/mod_${name}.so`).join('\n');
    const directories = withSamples.map((folder) => `<Directory ${root}/${folder}>
    Include ${join(samples, 'apache.conf')}
</Directory>`).join('\n');
    const config = join(dir, 'apache2.conf');
    writeFileSync(config, `ServerRoot ${dir}
ServerName 127.0.0.1
DefaultRuntimeDir ${dir}
PidFile ${dir}/apache2.pid
ErrorLog ${dir}/error.log
Mutex file:${dir} default
${modules}
${asRoot ? 'User www-data\nGroup www-data' : ''}
Listen 127.0.0.1:${port}
TypesConfig /etc/mime.types
DocumentRoot ${root}
DirectoryIndex index.html
<Directory ${root}>
    Require all granted
</Directory>
${school ? `ExpiresActive On
ExpiresByType text/javascript "access plus 30 days"
ExpiresByType application/javascript "access plus 30 days"
ExpiresByType application/wasm "access plus 30 days"
${Object.entries(schoolHeaders).map(([name, value]) => `Header always set ${name} "${value}"`).join('\n')}` : ''}
${directories}
`);
    const child = spawn('/usr/sbin/apache2', ['-f', config, '-DFOREGROUND'], {stdio: 'ignore'});
    await accepting(port, child, `${dir}/error.log`);
    return handle('apache', child, dir, port);
}

// A server of root that goes wrong as told, file by file: faults maps a path (as
// '/vindrel.wasm') to {type} (sent with that type), {cut} (only its first bytes, with a
// Content-Length that says so), {nosniff} (with X-Content-Type-Options), {hold} (a promise that
// the answer waits for), and '*' to {policy} (a Content-Security-Policy on every file). Change
// faults at any time; {} serves the files right.
export async function startFaultyServer(root, port) {
    const faults = {};
    const server = createServer(async (request, response) => {
        let path = new URL(request.url, 'http://localhost').pathname;
        if (path.endsWith('/'))
            path += 'index.html';
        let body;
        try {
            body = readFileSync(join(root, normalize(path).replace(/^(\.\.[/\\])+/, '')));
        } catch {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found');
            return;
        }
        const fault = faults[path.replace(/\/index\.html$/, '/')] ?? faults[path] ?? {};
        await fault.hold;
        const headers = {
            'Content-Type': fault.type ?? types[extname(path)] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
        };
        if (fault.nosniff)
            headers['X-Content-Type-Options'] = 'nosniff';
        if (faults['*']?.policy)
            headers['Content-Security-Policy'] = faults['*'].policy;
        if (fault.cut !== undefined)
            body = body.subarray(0, fault.cut);
        response.writeHead(200, headers);
        response.end(body);
    });
    await new Promise((resolve) => server.listen(port ?? 0, '127.0.0.1', resolve));
    const address = server.address();
    return {
        faults,
        origin: `http://127.0.0.1:${address.port}`,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

// The page's script as it would be built for another core, the file core: written into dir.
export function scriptForCore(site, core, dir) {
    const digest = (file) => createHash('sha256').update(readFileSync(file)).digest('hex');
    const script = join(dir, 'vindrel.js');
    writeFileSync(script, readFileSync(join(site, 'vindrel.js'), 'utf8')
        .replace(digest(join(site, 'vindrel.wasm')), digest(core)));
    return script;
}
