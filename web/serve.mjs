// A static file server for the web build, on the loopback address only.
//
//   node web/serve.mjs [DIR] [--port N]
//
// serves DIR (default: build-web/bin beside this folder) at http://127.0.0.1:N/
// (N 8080 by default; 0 picks a free port) and prints the address. The browser
// test imports serve() and starts one on a free port; setting the server's
// `refuse` makes it drop every connection (a network that is gone), counting
// them in `refused`.

import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const defaultRoot = resolve(here, "..", "build-web", "bin");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".png": "image/png",
  ".wav": "audio/wav",
  ".css": "text/css; charset=utf-8",
  ".ico": "image/x-icon",
};

// The file under root that a request path names, or null when it would leave root.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Resolves to the listening server once it listens on 127.0.0.1:port.
export function serve(root = defaultRoot, port = 8080) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    if (server.refuse) {
      server.refused++;
      request.socket.destroy();
      return;
    }
    const file = fileFor(base, request.url || "/");
    const info = file && (await stat(file).catch(() => null));
    if (!info || !info.isFile() || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(info ? 405 : 404, { "Content-Type": "text/plain" });
      response.end(info ? "method not allowed\n" : "not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[extname(file)] || "application/octet-stream",
      "Content-Length": info.size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  });
  server.refuse = false;
  server.refused = 0;
  return new Promise((resolveServer, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolveServer(server));
  });
}

export function addressOf(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let root = defaultRoot;
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--port") port = Number(args[++i]);
    else root = resolve(args[i]);
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve: --port needs a number from 0 to 65535");
    process.exit(2);
  }
  const info = await stat(join(root, "index.html")).catch(() => null);
  if (!info) {
    console.error(`serve: ${root} has no index.html; build the web preset first (scripts/serve-web does)`);
    process.exit(1);
  }
  const server = await serve(root, port).catch((error) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`Quiver's web build: ${addressOf(server)}  (serving ${root}; Ctrl-C stops)`);
}
