// Lighthouse's mobile run (its default: a mid-range phone, a slow 4G network and a slowed
// processor, simulated) on the built page, served as a host serving precompressed files does, or,
// with --plain, as a plain server that sends every file as it is. Prints the four scores and what
// the performance score is made of (docs/web.md records them).
//   node tests/web/lighthouse.mjs [--plain] [SITE_DIR]     (default: build/web)
import lighthouse from 'lighthouse';
import {launchBrowser, site as builtSite} from './browser.mjs';
import {serveSite} from './server.mjs';

const args = process.argv.slice(2);
const plain = args.includes('--plain');
const site = args.find((a) => !a.startsWith('--')) ?? builtSite;

const server = await serveSite(site, 0, {compressed: !plain});
const browser = await launchBrowser();
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const {lhr} = await lighthouse(server.url, {port, output: 'json', logLevel: 'error'});
  const score = (name) => lhr.categories[name].score.toFixed(2);
  const audit = (name) => lhr.audits[name].displayValue ?? '';
  console.log(`Lighthouse ${lhr.lighthouseVersion}, mobile, ${plain ? 'a plain server' : 'precompressed files'}, ` +
              `${lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0] ?? ''}`);
  console.log('| performance | accessibility | best practices | SEO |');
  console.log('|---|---|---|---|');
  console.log(`| ${score('performance')} | ${score('accessibility')} | ${score('best-practices')} | ${score('seo')} |`);
  console.log(`first contentful paint ${audit('first-contentful-paint')}, largest contentful paint ` +
              `${audit('largest-contentful-paint')}, total blocking time ${audit('total-blocking-time')}, speed index ` +
              `${audit('speed-index')}, ${audit('total-byte-weight')}`);
  const largest = lhr.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]?.node;
  if (largest) console.log(`largest contentful paint: ${largest.snippet}`);
  if (process.env.LIGHTHOUSE_JSON) (await import('node:fs')).writeFileSync(process.env.LIGHTHOUSE_JSON, JSON.stringify(lhr));
  for (const category of Object.values(lhr.categories))
    for (const {id} of category.auditRefs) {
      const a = lhr.audits[id];
      if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
        console.log(`  ${category.title}: ${a.title} (${a.score}) ${a.displayValue ?? ''}`);
    }
} finally {
  await browser.close();
  await server.close();
}
