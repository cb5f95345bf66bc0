// SPDX-License-Identifier: MIT
// Writes the reference keys of each line of a UTF-8 file: "word<TAB>primary<TAB>secondary".
// Usage: node doublemetaphone_reference.mjs <double-metaphone package folder> <words file> <keys file>
import {readFileSync, writeFileSync} from 'node:fs'
import {join} from 'node:path'
import {pathToFileURL} from 'node:url'

const [packageDir, wordsFile, keysFile] = process.argv.slice(2)
const {doubleMetaphone} = await import(pathToFileURL(join(packageDir, 'index.js')).href)
const words = readFileSync(wordsFile, 'utf8').split('\n').filter((w) => w.length > 0)
writeFileSync(keysFile, words.map((w) => [w, ...doubleMetaphone(w)].join('\t')).join('\n') + '\n')
