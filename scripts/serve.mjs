// A static server of the site: on a port of the loopback address, each file with its type
// (the core as application/wasm), every request recorded. Stopped by its own handle.
//   node serve.mjs SITE_DIR [PORT]       serves the site until stopped and prints the address

import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

export const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.ico': 'image/x-icon',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves folder; replacements maps a path of the site (as '/vindrel.wasm') to another file.
export async function serve(folder, replacements = {}, port = 0) {
    const requests = [];
    const server = createServer(async (request, response) => {
        const path = new URL(request.url, 'http://localhost').pathname;
        requests.push(path);
        const file = replacements[path] ??
            join(folder, normalize(path === '/' ? '/index.html' : path).replace(/^(\.\.[/\\])+/, ''));
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[extname(file)] ?? 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(body);
        } catch {
            response.writeHead(404, {'Content-Type': 'text/plain'});
            response.end('not found');
        }
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    const address = server.address();
    return {
        url: `http://127.0.0.1:${address.port}/`,
        origin: `http://127.0.0.1:${address.port}`,
        requests,
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections();
                server.close(resolve);
            }),
    };
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [folder, port] = process.argv.slice(2);
    const site = await serve(folder, {}, Number(port ?? 0));
    console.log(`The page is at ${site.url} (Ctrl+C stops the server)`);
    process.on('SIGINT', () => site.close().then(() => process.exit(0)));
}
