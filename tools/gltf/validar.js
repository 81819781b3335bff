// Checks glTF files with the reference validator (the npm package
// gltf-validator, pinned in assets/npm): every file of the folders given must
// have no error. Prints each error with its file and exits 1 when any.
//   node validar.js <node_modules> <folder>...
'use strict';
const fs = require('fs');
const path = require('path');

const [modulos, ...pastas] = process.argv.slice(2);
if (!modulos || pastas.length === 0) {
  console.error('usage: node validar.js <node_modules> <folder>...');
  process.exit(2);
}
let validador;
try {
  validador = require(path.join(path.resolve(modulos), 'gltf-validator'));
} catch (e) {
  // Told apart from a failure: ctest shows the check as skipped until tools/setup installs it.
  console.error(`gltf: the validator is not installed in ${modulos} (run tools/setup)`);
  process.exit(77);
}

async function main() {
  let arquivos = 0, erros = 0;
  for (const pasta of pastas) {
    const nomes = fs.readdirSync(pasta).filter((n) => /\.(glb|gltf)$/.test(n)).sort();
    for (const nome of nomes) {
      const caminho = path.join(pasta, nome);
      const relatorio = await validador.validateBytes(new Uint8Array(fs.readFileSync(caminho)), {
        uri: nome,
        maxIssues: 0,
        externalResourceFunction: (uri) => Promise.reject(new Error(`external resource ${uri}`)),
      });
      ++arquivos;
      for (const m of relatorio.issues.messages) {
        if (m.severity !== 0) continue;
        ++erros;
        if (erros <= 50) console.log(`${caminho}: ${m.code} ${m.pointer || ''} ${m.message}`);
      }
    }
  }
  console.log(`gltf: ${arquivos} files, ${erros} errors`);
  if (arquivos === 0) {
    console.error('gltf: no model to check');
    process.exit(1);
  }
  process.exit(erros > 0 ? 1 : 0);
}

main().catch((e) => {
  console.error(`gltf: ${e.message}`);
  process.exit(1);
});
