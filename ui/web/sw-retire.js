// The retiring worker, for withdrawing the page from a folder of a web server: served there
// under the name sw.js in place of the page's own worker, it takes over the next time a
// returning visitor's browser looks for a new worker, deletes this folder's caches, unregisters
// itself and reloads the open pages, which then get whatever the server now serves there.
const deployment = `vindrel:${new URL('./', self.location).pathname}:`;

self.addEventListener('install', () => self.skipWaiting());

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const names = await caches.keys();
        await Promise.all(names.filter((name) => name.startsWith(deployment))
                              .map((name) => caches.delete(name)));
        await self.registration.unregister();
        for (const client of await self.clients.matchAll({type: 'window'}))
            client.navigate(client.url);
    })());
});
